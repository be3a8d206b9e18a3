#pragma once

#include <any>
#include <glm/glm.hpp>
#include <string>

#include "engine/animation/clip_animation.h"
#include "engine/core/handle.h"
#include "engine/gfx/sprite.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/curve.h"
#include "engine/registry/ordered_map.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/task/task.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/image.h"
#include "gameplay/stage/stage_types.h"
#include "presentation/screens/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// "SpinNextLevel": announces the mode of the next level like a slot machine. A strip of mode labels scrolls,
/// wrapping round its band, while the notice line flickers through the modes' texts; it stops on the next stage's
/// mode, the mode's picture plays, and the level starts. The back key does nothing. The game does not open it yet.
class SpinNextLevelController : public Vx::View::Controller {
public:
    static constexpr const char* SPINNEXTLEVEL_SCENE_NAME = "SpinNextLevel";

    /// One mode's pieces on the screen.
    struct ModeObject {
        static void Describe(engine::Class<ModeObject>& type);
        engine::Handle<engine::RectTransform> spinText;  // the mode's label in the strip
        engine::Handle<engine::ClipAnimation> anim;      // the mode's picture, on an object that starts hidden
        std::string noti;                                // the notice line's text for the mode
        engine::AssetRef<engine::Sprite> glowSprite;     // the highlight behind the chosen label
    };

    static void Describe(engine::Class<SpinNextLevelController>& type);

    std::string SceneName() const override { return SPINNEXTLEVEL_SCENE_NAME; }
    /// Past the first stage, turns the strip so that the previous stage's mode stands at the rest position.
    void OnActive(const std::any& data) override;
    void OnKeyBack() override {}

    /// Starts the next level (once).
    void Nextlevel();

    /// The spin itself, for whoever wants to watch it end (the screen runs it from its first frame).
    engine::Task<> Spin();
    /// The mode whose label the spin stops on; Hide until the spin has begun.
    E_Mode Target() const { return _target; }

protected:
    void OnStart() override;
    /// A screen that goes mid-spin takes its looping spin sound with it.
    void OnDestroy() override;

private:
    engine::Task<> Co_Start();
    /// Every label at its height `origin` less `distance`, wrapped into the band.
    void PlaceLabels(const std::vector<float>& origin, float distance);
    void RefreshCharacter(E_Mode mode);
    engine::Task<> Co_Highlight(engine::Handle<SpinNextLevelController> self, ModeObject target);
    engine::Task<> Co_ShowPicture(engine::Handle<SpinNextLevelController> self, ModeObject target);

    glm::vec2 _offsetAnchorY{300.0f, -300.0f};  // the band: x upper, y lower anchored height of a label
    engine::Curve _spinSpeedCurve;              // authored; the spin eases in and out by itself
    int _offsetLoop = 2;                        // whole turns of the strip before it stops
    glm::vec2 _offsetTime{3.0f, 4.0f};          // least and most seconds of a spin
    engine::Handle<engine::Text> _noti;
    engine::Handle<engine::Image> _glowText;
    engine::Handle<engine::Image> _light;  // filled
    engine::Handle<engine::RectTransform> _group;
    engine::Handle<engine::SkeletonGraphic> _hideSkeleton;
    engine::Handle<engine::SkeletonGraphic> _collectSkeleton;
    engine::Handle<engine::SkeletonGraphic> _huntSkeleton;
    engine::OrderedMap<E_Mode, ModeObject> _modesText;

    E_Mode _target = E_Mode::Hide;
    engine::Tween _notiFlicker;
};

}  // namespace game
