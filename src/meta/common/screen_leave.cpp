#include "meta/common/screen_leave.h"

#include <algorithm>
#include <vector>

#include "engine/core/run.h"
#include "engine/task/task.h"
#include "engine/task/waits.h"
#include "presentation/screens/manager.h"
#include "presentation/screens/manager_object.h"

namespace game {
namespace {

using Vx::View::Controller;
using Vx::View::Manager;
using Vx::View::ManagerObject;

// The screens that have left in this run; dead handles are pruned as new ones come.
struct Left {
    std::vector<engine::Handle<Controller>> screens;
};

Left& LeftScreens() {
    return engine::PerRun<Left>();
}

void MarkLeft(Controller& screen) {
    auto& screens = LeftScreens().screens;
    std::erase_if(screens, [](const engine::Handle<Controller>& handle) { return !handle; });
    screens.emplace_back(&screen);
}

// A main-screen change is under way: the shield fades out or in, or a scene is loading behind it. The stack refuses a
// load while it fades, and one asked for while a scene loads would replace that scene.
bool Changing() {
    const ManagerObject* object = Manager::Object();
    if (!object) return false;
    const ManagerObject::State state = object->GetState();
    return state == ManagerObject::State::SHIELD_FADE_IN || state == ManagerObject::State::SHIELD_FADE_OUT ||
           state == ManagerObject::State::SCENE_LOADING;
}

// No owner: the screen may go while the change runs, and then the load must not happen at all.
engine::Task<> Co_LoadAfterChange(engine::Handle<Controller> screen, std::string sceneName, std::any data) {
    co_await engine::WaitWhile([] { return Changing(); });
    Controller* alive = screen.Get();
    if (!alive || (Manager::MainController() != alive && Manager::TopController() != alive)) co_return;
    Manager::Load(sceneName, std::move(data));
}

}  // namespace

bool ScreenLeave::HasLeft(const Controller& screen) {
    const auto& screens = LeftScreens().screens;
    return std::any_of(screens.begin(), screens.end(),
                       [&screen](const engine::Handle<Controller>& handle) { return handle.Get() == &screen; });
}

bool ScreenLeave::CanLeave(const Controller* screen) {
    if (!screen || screen->IsDestroying() || screen->IsLeaving()) return false;
    // Once the stack is at rest again with this screen still open, what it asked for did not happen (a scene that
    // could not load): it may try again.
    if (HasLeft(*screen) && !Manager::AtRest()) return false;
    return Manager::MainController() == screen || Manager::TopController() == screen;
}

bool ScreenLeave::Load(Controller& screen, const std::string& sceneName, std::any data) {
    if (!CanLeave(&screen)) return false;
    MarkLeft(screen);
    if (Changing()) {
        Co_LoadAfterChange(engine::Handle<Controller>(&screen), sceneName, std::move(data)).Forget();
    } else {
        Manager::Load(sceneName, std::move(data));
    }
    return true;
}

bool ScreenLeave::Close(Controller& screen) {
    if (!CanLeave(&screen) || Manager::TopController() != &screen) return false;
    MarkLeft(screen);
    Manager::Close();
    return true;
}

}  // namespace game
