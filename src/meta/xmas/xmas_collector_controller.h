#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/animation/clip_animation.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/registry/asset_ref.h"
#include "engine/registry/ordered_map.h"
#include "engine/task/task.h"
#include "engine/ui/widgets/image.h"
#include "gameplay/skins/skin_info_so.h"
#include "presentation/screens/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// The Christmas letter collection, popup scene "XmasCollector", stacked by Home with the letter the current level
/// left (or nothing). The letters picked up in levels show in their sockets, the new one pops in, and with all four
/// the completion animation plays: only it reveals the claim of the Christmas skin (the start-now button goes).
/// The back key does nothing.
class XmasCollectorController : public Vx::View::Controller {
public:
    static constexpr const char* XMASCOLLECTOR_SCENE_NAME = "XmasCollector";
    static constexpr float PopSeconds = 0.4f;

    static void Describe(engine::Class<XmasCollectorController>& type);

    std::string SceneName() const override { return XMASCOLLECTOR_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnKeyBack() override {}

    /// Equips the Christmas skin and ends the collection (kept by the next save), then closes.
    void Claim();
    void Close();
    /// Starts the current level.
    void StartNow();
    /// The profile owns the item of every letter.
    static bool CheckCollectAll();

    const std::string& NewChar() const { return _newChar; }

protected:
    void OnStart() override;

private:
    engine::Task<> Co_Start();

    engine::AssetRef<SkinInfo_SO> _santaSkin;
    engine::Handle<engine::ClipAnimation> _timeline;  // the completion animation, not self-playing
    engine::Handle<engine::Object> _startNowBtn;
    engine::OrderedMap<std::string, engine::Handle<engine::Image>> _charCollects;  // by letter
    std::string _newChar;
};

}  // namespace game
