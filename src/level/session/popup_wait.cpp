/*
 * Ends the wait on either of two signals: the hide callback, or a resting stack that lacks the
 * screen's name.
 */
#include "level/session/popup_wait.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/task/waits.h"
#include "presentation/screens/manager.h"

namespace game {

engine::Task<> AddAndWaitHidden(std::string sceneName, std::any data) {
    using Vx::View::Manager;
    auto hidden = std::make_shared<bool>(false);
    Manager::Add(sceneName, std::move(data), {}, [hidden] { *hidden = true; });
    co_await engine::WaitUntil([hidden, sceneName] {
        if (*hidden) return true;
        const std::vector<std::string> stack = Manager::StackNames();
        // Absence counts only at rest, since a popup still being opened may not be listed yet.
        return Manager::AtRest() && std::find(stack.begin(), stack.end(), sceneName) == stack.end();
    });
}

}  // namespace game
