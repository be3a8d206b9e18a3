#include "meta/common/gameplay_entry.h"

#include "engine/core/run.h"
#include "meta/common/screen_leave.h"

namespace game {
namespace {

struct LastEntry {
    std::string from;
    bool startWithItem = false;
};

LastEntry& Last() {
    return engine::PerRun<LastEntry>();
}

}  // namespace

bool GameplayEntry::Open(Vx::View::Controller& screen, std::optional<std::string> from, bool startWithItem) {
    if (!ScreenLeave::CanLeave(&screen)) return false;
    if (from) Last().from = std::move(*from);
    Last().startWithItem = startWithItem;
    return ScreenLeave::Load(screen, SceneName);
}

const std::string& GameplayEntry::From() {
    return Last().from;
}

bool GameplayEntry::StartWithItem() {
    return Last().startWithItem;
}

}  // namespace game
