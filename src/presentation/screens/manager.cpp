/*
 * Runs the screen stack as a chain of callbacks between requests, scene loads, the shield and the
 * screens' animations. Load queues a request and asks for its scene once the shield has covered
 * the old screen, while Add raises the shield and asks at once. OnSceneLoaded takes the front
 * request, pushes the controller and starts the fade-in or the popup's show animation. Close
 * starts a hide animation, and OnHidden later pops the screen and unloads its scene. All steps
 * share one ManagerState per run, and since hooks and events can change it in between, several
 * steps look things up again.
 */
#include "presentation/screens/manager.h"

#include <algorithm>
#include <deque>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/scene.h"
#include "engine/scene/scene_manager.h"
#include "presentation/screens/controller.h"
#include "presentation/screens/manager_object.h"

namespace game::Vx::View {
namespace {

constexpr const char* kObjectResource = "resources/ManagerObject";

/// An open request waiting for its scene. `op` is set once the engine has been asked to load it (a main screen's
/// load waits for the shield to cover the old one).
struct Request {
    // Queued requests count from 1, so 0 can stand for no request, both here and in
    // pendingMainLoad.
    uint64_t id = 0;
    Manager::Data data;
    std::string sceneName;
    bool single = false;
    engine::SceneOp op;
};

struct ManagerState {
    bool ready = false;
    std::vector<engine::Handle<Controller>> stack;  // bottom first
    std::deque<Request> queue;
    uint64_t nextRequest = 1;
    uint64_t pendingMainLoad = 0;  // the Load request whose scene waits for the fade-out
    bool setupCover = false;       // unused, kept with the rest of the state
    bool loadingActive = false;
    std::string mainSceneName;
    engine::Handle<Controller> mainController;
    std::string loadingSceneName;
    engine::Handle<Controller> loadingController;  // never assigned
    engine::Color shieldColor;
    float sceneFadeDuration = 0.0f;
    float sceneAnimationDuration = 0.0f;
    engine::Handle<ManagerObject> object;
    engine::Subscription sceneLoaded;
    engine::Event<> stackChanged;
};

void OnSceneLoaded(engine::Scene& scene, engine::LoadMode mode);

/// The state, if the framework has been set up in this run; never sets it up.
ManagerState* Existing() {
    engine::Run* run = engine::Run::TryCurrent();
    // Looks the state up without creating it, so a late callback does not build the framework
    // again as State would.
    ManagerState* state = run ? run->Statics().Find<ManagerState>() : nullptr;
    return state && state->ready ? state : nullptr;
}

void SetUp(ManagerState& state) {
    state.ready = true;  // first: the ManagerObject's creation hooks may already ask for the manager
    // The frame rate needs no setting: the engine's frames are 60 a second.
    state.sceneLoaded = engine::Run::Current().Scenes().sceneLoaded.Subscribe(
        [](engine::Scene& scene, engine::LoadMode mode) { OnSceneLoaded(scene, mode); });
    state.shieldColor = engine::Color(0.0f, 0.0f, 0.0f, 0.45f);
    state.sceneFadeDuration = 0.15f;
    state.sceneAnimationDuration = 0.283f;
    engine::Object* copy = engine::Instantiate(kObjectResource);
    ManagerObject* object = copy ? copy->GetComponent<ManagerObject>() : nullptr;
    // The ready flag stays true, so the resource is not tried again on the next call. Code that
    // uses state.object therefore tests it for null first.
    if (!object) {
        engine::Log::Error("[VxMgr] \"{}\" gave no ManagerObject: screens open without shield or cameras",
                           kObjectResource);
        return;
    }
    copy->SetName("ManagerObject");
    state.object = object;
}

ManagerState& State() {
    ManagerState& state = engine::PerRun<ManagerState>();
    if (!state.ready) SetUp(state);
    return state;
}

/// Drops screens whose objects are gone (their scene was unloaded by other means).
std::vector<engine::Handle<Controller>>& Stack(ManagerState& state) {
    // The event is raised only when an entry really dropped out, so even a plain read of the stack
    // can run StackChanged handlers. Callers use the entries without a null test because the dead
    // ones have just been erased.
    const size_t before = state.stack.size();
    std::erase_if(state.stack, [](const engine::Handle<Controller>& entry) { return !entry; });
    if (state.stack.size() != before) state.stackChanged.Raise();
    return state.stack;
}

// Cuts the name after its last "::", so "a::b::Home" becomes "Home"; a name without "::" comes
// back whole.
std::string TypeName(const Controller& controller) {
    std::string name = controller.ClassName();
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

/// Shows or hides the screen directly below `controller`; nothing when it is not stacked or is the bottom.
void ActivateBelow(ManagerState& state, Controller& controller, bool active) {
    auto& stack = Stack(state);
    auto at = std::find(stack.begin(), stack.end(), &controller);
    // The bottom screen must be ruled out here, because at - 1 would step in front of the vector.
    // With [A, B, C] and B, it is A that is switched.
    if (at == stack.end() || at == stack.begin()) return;
    (at - 1)->Get()->GetObject().SetActive(active);
}

// Ids only grow, so a larger id means a later request, and passing 0 matches every queued Load.
// Popup requests do not count.
bool AnyLoadQueued(const ManagerState& state, uint64_t after) {
    return std::any_of(state.queue.begin(), state.queue.end(),
                       [after](const Request& r) { return r.single && r.id > after; });
}

bool AnimationsIdle(ManagerState& state) {
    for (const auto& entry : Stack(state))
        if (SceneAnimation* animation = entry->Animation(); animation && !animation->Idle()) return false;
    return true;
}

/// The engine refused a scene: the request is dropped, so later screens still get their own data, and the shield
/// it raised comes down once nothing else is under way.
void OnLoadFailed(uint64_t id, const std::string& error) {
    ManagerState* state = Existing();
    if (!state) return;
    // Searched by id, since the load that failed need not be the oldest in the queue.
    auto at = std::find_if(state->queue.begin(), state->queue.end(), [id](const Request& r) { return r.id == id; });
    if (at == state->queue.end()) return;
    // Moved out before the erase, which destroys the element, because its name and kind are still
    // needed below.
    const Request failed = std::move(*at);
    state->queue.erase(at);
    engine::Log::Error("[VxMgr] Scene '{}' could not be loaded ({}); its request is dropped", failed.sceneName, error);
    ManagerObject* object = state->object.Get();
    if (!object) return;
    // A Load covered the screen with an opaque shield that has to fade back, while an Add raised a
    // clear one that is just switched off. Either stays up while other work is pending that will
    // bring it down itself.
    if (failed.single) {
        if (!AnyLoadQueued(*state, 0)) object->FadeInScene();  // the old screens are still there: uncover them
    } else if (state->queue.empty() && AnimationsIdle(*state)) {
        object->ShieldOff();
    }
}

void StartLoad(Request& request, engine::LoadMode mode) {
    request.op = engine::Run::Current().Scenes().Load(request.sceneName, mode);
    // The id is captured instead of the request, which may have been moved out of the queue by the
    // time the callback runs.
    const uint64_t id = request.id;
    // Held weakly, because a strong pointer inside the operation's own callback would form a cycle
    // that keeps the operation alive.
    std::weak_ptr<engine::SceneOperation> weak = request.op;
    request.op->OnDone([id, weak] {
        auto op = weak.lock();
        if (op && !op->Succeeded()) OnLoadFailed(id, op->Error());
    });
}

// Null once the request has been taken or dropped, and for id 0.
Request* FindRequest(ManagerState& state, uint64_t id) {
    for (Request& request : state.queue)
        if (request.id == id) return &request;
    return nullptr;
}

// Runs for each scene the engine reports, so it first sorts out those that are not stack screens.
// A scene without a Controller on a root object, or the registered loading scene, returns before
// it can use up a request that belongs to another scene.
void OnSceneLoaded(engine::Scene& scene, engine::LoadMode mode) {
    ManagerState* state = Existing();
    if (!state) return;
    Controller* controller = nullptr;
    for (size_t i = 0; i < scene.RootCount() && !controller; ++i)
        controller = scene.Root(i).GetComponent<Controller>();
    if (!controller) return;
    if (!state->loadingSceneName.empty() && controller->SceneName() == state->loadingSceneName) return;

    auto& stack = Stack(*state);
    if (mode == engine::LoadMode::Single) stack.clear();  // popups dropped by a Load get no callbacks
    Request request;
    // The front request is taken by order, with no comparison of names. With an empty queue the
    // default request stays, with id 0 and no data, and the screen still joins the stack.
    if (!state->queue.empty()) {
        request = std::move(state->queue.front());
        state->queue.pop_front();
    }
    request.data.scene = scene.Id();
    stack.emplace_back(controller);
    // Data and canvas are in place before the event and OnActive, so both see a finished screen.
    // The raise below also reports the clear made for a Single load.
    controller->SetData(std::move(request.data));
    controller->SetupCanvas(static_cast<int>(stack.size()) - 1);
    state->stackChanged.Raise();
    controller->OnActive(controller->Data().data);
    if (!engine::Handle<Controller>(controller)) return;  // the screen went away in its own OnActive

    ManagerObject* object = state->object.Get();
    // Read again because OnActive may have changed the stack. Depth decides here, not the load
    // mode: a scene added to an empty stack is treated as the main screen too.
    if (Stack(*state).size() == 1) {
        // The screen's own camera replaces the background camera as the base, and CameraDestroyer
        // reverses that when the camera goes. The test keeps a second one from being added.
        if (engine::Camera* camera = controller->Camera()) {
            if (object) object->ActivateBackgroundCamera(false);
            if (!camera->GetObject().GetComponent<CameraDestroyer>())
                camera->GetObject().AddComponent<CameraDestroyer>();
        }
        state->mainController = controller;
        // If request 4 arrives while Load 5 is queued, 5 > 4 holds: the screen is told it is
        // hidden at once and the shield stays up for request 5.
        if (AnyLoadQueued(*state, request.id)) {
            // A later Load is already on its way: this screen is replaced as soon as it arrives.
            controller->OnHidden();
        } else if (object) {
            object->FadeInScene();
        }
        return;
    }
    if (!controller->Animation()) {
        // Without an animation a popup shows and hides as type None does, a few frames after the request.
        engine::Log::Warning("[VxMgr] Screen '{}' has no Animation; it shows and hides without one",
                             controller->SceneName());
        auto& animation = controller->GetObject().AddComponent<SceneAnimation>();
        animation.SetController(controller);
        controller->SetAnimation(&animation);
    }
    // The end of this animation comes back as Manager::OnShown, which lowers the shield that Add
    // raised.
    controller->Animation()->StartShow();
}

}  // namespace

void Manager::Load(const std::string& sceneName, std::any data) {
    ManagerState& state = State();
    ManagerObject* object = state.object.Get();
    const auto shield = object ? object->GetState() : ManagerObject::State::SHIELD_OFF;
    // During a fade-out pendingMainLoad is still waiting to be used; a second Load would overwrite
    // it, and the first would never be started.
    if (shield == ManagerObject::State::SHIELD_FADE_IN || shield == ManagerObject::State::SHIELD_FADE_OUT) {
        engine::Log::Warning("Scene is fading in/out, this load will be ignored");
        return;
    }
    Request& request = state.queue.emplace_back();
    request.id = state.nextRequest++;
    request.data = Data(std::move(data), {}, {});
    request.sceneName = sceneName;
    request.single = true;
    state.mainSceneName = sceneName;
    if (shield == ManagerObject::State::SCENE_LOADING) {
        // The old screen is already covered and hidden: load this one behind the one in flight.
        StartLoad(request, engine::LoadMode::Single);
        return;
    }
    // Recorded before the fade begins, because with a duration of 0 FadeOutScene reaches
    // OnFadedOut within this same call, and that looks the request up by this id.
    state.pendingMainLoad = request.id;
    if (object) {
        object->FadeOutScene();
    } else {
        // No ManagerObject means no fade whose end could be reported, so the next step is called
        // directly.
        OnFadedOut();
    }
}

void Manager::Add(const std::string& sceneName, std::any data, Callback onShown, Callback onHidden) {
    ManagerState& state = State();
    Request& request = state.queue.emplace_back();
    request.id = state.nextRequest++;
    request.data = Data(std::move(data), std::move(onShown), std::move(onHidden));
    request.sceneName = sceneName;
    // Blocks the back key until the popup has shown. In the middle of a main screen change this
    // does nothing, as the shield is already up.
    if (ManagerObject* object = state.object.Get()) object->ShieldOn();
    StartLoad(request, engine::LoadMode::Additive);
}

void Manager::Close() {
    ManagerState& state = State();
    auto& stack = Stack(state);
    if (stack.empty()) return;
    Controller& top = *stack.back();
    if (!top.Animation()) {
        // A main screen without an animation stays: back on the home screen cannot empty the stack.
        if (stack.size() == 1) return;
        auto& animation = top.GetObject().AddComponent<SceneAnimation>();
        animation.SetController(&top);
        top.SetAnimation(&animation);
    }
    // OnShown switches the screen below off under a full-screen popup, so it has to be back before
    // the hide animation uncovers it.
    if (stack.size() >= 2) ActivateBelow(state, top, true);
    if (ManagerObject* object = state.object.Get()) object->ShieldOn();
    // Set before the animation starts, so code that runs during the hide already sees IsLeaving.
    // The screen stays on the stack until OnHidden.
    top.SetLeaving();
    top.Animation()->StartHide();
}

Controller* Manager::TopController() {
    auto& stack = Stack(State());
    return stack.empty() ? nullptr : stack.back().Get();
}

bool Manager::IsActiveShield() {
    ManagerState& state = State();
    const ManagerObject* object = state.object.Get();
    return (object && object->Active()) || state.loadingActive;
}

int Manager::stackCount() {
    return static_cast<int>(Stack(State()).size());
}

Controller* Manager::MainController() {
    return State().mainController.Get();
}

std::vector<std::string> Manager::StackNames() {
    std::vector<std::string> names;
    for (const auto& entry : Stack(State()))
        names.push_back(entry->SceneName());
    return names;
}

engine::Event<>& Manager::StackChanged() {
    return State().stackChanged;
}

bool Manager::AtRest() {
    ManagerState& state = State();
    // The queue is tested as well as the engine, because a Load waiting for its fade-out has not
    // reached the engine yet.
    if (!state.queue.empty() || engine::Run::Current().Scenes().Busy()) return false;
    if (const ManagerObject* object = state.object.Get();
        object && object->GetState() != ManagerObject::State::SHIELD_OFF)
        return false;
    return AnimationsIdle(state);
}

engine::Color Manager::ShieldColor() {
    return State().shieldColor;
}
void Manager::SetShieldColor(engine::Color color) {
    State().shieldColor = color;
}
float Manager::SceneFadeDuration() {
    return State().sceneFadeDuration;
}
// Takes effect with the next fade, since StartFade copies the value when it begins.
void Manager::SetSceneFadeDuration(float seconds) {
    State().sceneFadeDuration = seconds;
}
float Manager::SceneAnimationDuration() {
    return State().sceneAnimationDuration;
}
void Manager::SetSceneAnimationDuration(float seconds) {
    State().sceneAnimationDuration = seconds;
}
ManagerObject* Manager::Object() {
    return State().object.Get();
}
void Manager::SetObject(ManagerObject* object) {
    State().object = object;
}

const std::string& Manager::LoadingSceneName() {
    return State().loadingSceneName;
}

void Manager::SetLoadingSceneName(const std::string& name) {
    // Stored before the load starts, so that OnSceneLoaded can recognise the scene. No request is
    // queued for it.
    State().loadingSceneName = name;
    engine::Run::Current().Scenes().Load(name, engine::LoadMode::Additive);
}

void Manager::RegisterLoadingSceneName(const std::string& name) {
    State().loadingSceneName = name;
}

void Manager::LoadingAnimation(bool active) {
    ManagerState& state = State();
    Controller* loading = state.loadingController.Get();
    if (!loading) {
        engine::Log::Error("Loading Controller has not been set");
        return;
    }
    state.loadingActive = active;
    loading->GetObject().SetActive(active);
}

void Manager::OnShown(Controller& controller) {
    ManagerState& state = State();
    if (controller.FullScreen() && Stack(state).size() > 1) ActivateBelow(state, controller, false);
    // The hook may destroy the screen, so the handle is tested before the controller's data is
    // touched again.
    const engine::Handle<Controller> alive(&controller);
    controller.OnShown();
    if (alive && controller.Data().onShown) controller.Data().onShown();
    // Lowers only a popup's shield; if a callback has started a Load, the state is now a fade and
    // the cover stays.
    if (ManagerObject* object = state.object.Get(); object && object->GetState() == ManagerObject::State::SHIELD_ON)
        object->ShieldOff();
}

void Manager::OnHidden(Controller& controller) {
    ManagerState& state = State();
    auto& stack = Stack(state);
    auto at = std::find(stack.begin(), stack.end(), &controller);
    if (at == stack.end()) return;  // dropped by a Load meanwhile, or already hidden
    engine::Log::Info("[VxMgr] OnHidden controller={}", TypeName(controller));
    const engine::Handle<Controller> alive(&controller);
    controller.OnHidden();
    if (alive && controller.Data().onHidden) controller.Data().onHidden();
    // Only the screen that finished leaves: a popup that arrived during the hide stays on top.
    auto& after = Stack(state);
    // Searched again because the callbacks may have changed the vector, which would leave the
    // earlier iterator invalid.
    at = std::find(after.begin(), after.end(), alive);
    if (at != after.end()) {
        // In [Home, Popup, Toast], where Toast arrived while Popup was hiding, removing Popup
        // uncovers nothing, so no screen gets OnReFocus.
        const bool wasTop = at + 1 == after.end();
        const uint32_t sceneId = alive ? alive->Data().scene : 0;
        after.erase(at);
        state.stackChanged.Raise();
        if (engine::Scene* scene = sceneId ? engine::Run::Current().GetWorld().FindScene(sceneId) : nullptr)
            engine::Run::Current().Scenes().Unload(*scene);
        if (wasTop && !Stack(state).empty()) Stack(state).back()->OnReFocus();
    }
    if (ManagerObject* object = state.object.Get(); object && object->GetState() == ManagerObject::State::SHIELD_ON)
        object->ShieldOff();
}

void Manager::OnFadedIn() {
    // Calls the screen's own hook instead of Manager::OnShown, as a Load carries no callbacks.
    if (Controller* main = MainController()) main->OnShown();
}

void Manager::OnFadedOut() {
    ManagerState& state = State();
    // The old screen is told while its scene still exists. The request is looked up only
    // afterwards, as the hook may change the queue.
    if (Controller* main = state.mainController.Get()) main->OnHidden();
    Request* request = FindRequest(state, state.pendingMainLoad);
    state.pendingMainLoad = 0;
    if (request) StartLoad(*request, engine::LoadMode::Single);
}

bool Manager::IsSetUp() {
    return Existing() != nullptr;
}

std::string DataText(const std::any& data) {
    if (!data.has_value()) return {};
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // exact types only, so a long or an unsigned value ends as empty text.
    if (const auto* text = std::any_cast<std::string>(&data)) return *text;
    if (const auto* chars = std::any_cast<const char*>(&data)) return *chars ? *chars : "";
    if (const auto* whole = std::any_cast<int>(&data)) return std::to_string(*whole);
    // Formatted as a float: 0.1f gives "0.1", where widening it to double first would print its
    // rounding error.
    if (const auto* number = std::any_cast<float>(&data)) return fmt::format("{}", *number);
    if (const auto* wide = std::any_cast<double>(&data)) return fmt::format("{}", *wide);
    if (const auto* flag = std::any_cast<bool>(&data)) return *flag ? "True" : "False";
    return {};
}

}  // namespace game::Vx::View
