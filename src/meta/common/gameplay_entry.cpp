#include "meta/common/gameplay_entry.h"

#include "engine/core/run.h"
#include "level/session/gameplay_controller.h"
#include "meta/common/screen_leave.h"

namespace game {
namespace {

struct LastEntry {
    bool startWithItem = false;
};

}  // namespace

bool GameplayEntry::Open(Vx::View::Controller& screen, std::optional<std::string> from, bool startWithItem) {
    if (!ScreenLeave::CanLeave(&screen)) return false;
    if (from) GameplayController::from() = std::move(*from);
    engine::PerRun<LastEntry>().startWithItem = startWithItem;
    // Without start items the level opens with no data, as every other way into it does.
    std::any data;
    if (startWithItem) data = GameplayController::SceneData{true};
    return ScreenLeave::Load(screen, GameplayController::GAMEPLAY_SCENE_NAME, std::move(data));
}

const std::string& GameplayEntry::From() {
    return GameplayController::from();
}

bool GameplayEntry::StartWithItem() {
    return engine::PerRun<LastEntry>().startWithItem;
}

}  // namespace game
