#pragma once

#include <memory>
#include <string>

#include "engine/animation/clip_animation.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/ordered_map.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/task/task.h"
#include "engine/ui/widgets/image.h"
#include "gameplay/skins/skin_info_so.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// One character of the home screen's crew: the figure of a skin, locked under a dark cover until the skin is no
/// longer locked by progress. The first visit after that burns the cover away ("_Blend" 0 to 1 over 2 s), tells the
/// shop's notice mark (HomeService "NewSkin") and remembers it in the profile item `HomeCharNotiKey`; later visits show
/// it freed at once. Freed, the two rings `_x1` and `_x2` are full and `_removeAnim` plays its first clip.
class HomeCharacter : public engine::Component {
public:
    static constexpr float RevealSeconds = 2.0f;
    static void Describe(engine::Class<HomeCharacter>& type);

    /// The skin's asset name followed by "_homeChar"; empty without a skin.
    std::string HomeCharNotiKey() const;
    std::shared_ptr<SkinInfo_SO> Skin() const { return _skinInfo.Get(); }
    /// Set before the first frame (the crew does it for each copy it makes).
    void SetSkin(std::shared_ptr<SkinInfo_SO> skin) { _skinInfo.Set(std::move(skin)); }
    void SetOutfits(engine::OrderedMap<std::string, std::string> outfits) { _outfits = std::move(outfits); }
    /// The cover is gone (or going): the skin was free when this character started.
    bool Freed() const { return _freed; }

protected:
    void OnStart() override;

private:
    engine::Task<> Co_Start();
    void ShowFreed(engine::Image* display);

    engine::AssetRef<SkinInfo_SO> _skinInfo;
    engine::Handle<engine::ClipAnimation> _removeAnim;
    engine::Handle<engine::Image> _display;  // the cover, drawn with a "_Blend" material
    engine::Handle<engine::Image> _x1;
    engine::Handle<engine::Image> _x2;
    std::string _blendProperty = "_Blend";
    engine::Color _burnColor = engine::Color(1.0f, 0.7f, 0.28f, 1.0f);  // the cover's edge as it burns away
    engine::Handle<engine::SkeletonGraphic> _figure;
    engine::OrderedMap<std::string, std::string> _outfits;  // skeleton key to the rig's skin
    bool _freed = false;
};

}  // namespace game
