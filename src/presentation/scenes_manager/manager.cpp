/*
 * Opens, stacks and closes screens, each of them a scene with a Controller on a root object. Add
 * and the Load calls store a SceneData under the scene's name before the scene loads; the new
 * Controller then reports to OnSceneLoaded, which finds that entry by name and puts the screen on
 * top of the list. Changing the main scene goes through a fade first, and OnFadedOut then starts
 * or releases the actual load. All of it shares one ManagerState per run, which State() sets up on
 * first use and Existing() only looks up.
 */
#include "presentation/scenes_manager/manager.h"

#include <algorithm>
#include <map>

#include "engine/content/scene_builder.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/scene.h"
#include "engine/task/task.h"
#include "engine/task/waits.h"
#include "presentation/scenes_manager/controller.h"
#include "presentation/scenes_manager/manager_object.h"

namespace game::Lumatra::ScenesManager {
namespace {

using SceneData = Manager::SceneData;

// Objects are held weakly, so an entry may go empty when a scene unloads. Requests in
// `interSceneDatas` are shared with their controllers, which keep theirs after the table is
// cleared.
struct ManagerState {
    bool ready = false;
    engine::Color shieldColor;
    float sceneAnimationDuration = 0.0f;
    engine::Handle<ManagerObject> object;
    std::string mainSceneName;
    engine::Handle<Controller> mainController;
    float sceneFadeDuration = 0.0f;
    std::vector<engine::Handle<Controller>> controllerList;  // the top first
    std::map<std::string, std::shared_ptr<SceneData>> interSceneDatas;
    bool loadingSceneAsync = false;
    engine::SceneOp loadSceneOperation;
    engine::Subscription sceneLoaded;
};

void OnEngineSceneLoaded(engine::Scene& scene);

// Gives null outside a run or before the setup, and unlike State() creates nothing, so it suits
// code that runs during teardown.
ManagerState* Existing() {
    engine::Run* run = engine::Run::TryCurrent();
    ManagerState* state = run ? run->Statics().Find<ManagerState>() : nullptr;
    return state && state->ready ? state : nullptr;
}

void SetUp(ManagerState& state) {
    state.ready = true;  // first: the object's creation hooks may already ask for the manager
    state.sceneLoaded = engine::Run::Current().Scenes().sceneLoaded.Subscribe(
        [](engine::Scene& scene, engine::LoadMode) { OnEngineSceneLoaded(scene); });
    state.shieldColor = engine::Color(0.0f, 0.0f, 0.0f, 0.45f);
    state.sceneFadeDuration = 0.15f;
    state.sceneAnimationDuration = 0.283f;
    const std::string resource = std::string("resources/") + Manager::resourcePath + "/ManagerObject";
    engine::Object* copy = engine::Instantiate(resource);
    ManagerObject* object = copy ? copy->GetComponent<ManagerObject>() : nullptr;
    // `ready` stays true, so the setup is not tried again; `object` stays empty, and its users
    // test it for null.
    if (!object) {
        engine::Log::Error("\"{}\" gave no ManagerObject: screens open without shields or cameras", resource);
        return;
    }
    state.object = object;
}

ManagerState& State() {
    ManagerState& state = engine::PerRun<ManagerState>();
    if (!state.ready) SetUp(state);
    return state;
}

/// The open screens, top first; screens whose scene went away by other means drop out.
std::vector<engine::Handle<Controller>>& List(ManagerState& state) {
    // Pruning happens on each access, so callers can use the entries without testing them, but
    // iterators from an earlier call may no longer be valid.
    std::erase_if(state.controllerList, [](const engine::Handle<Controller>& entry) { return !entry; });
    return state.controllerList;
}

SceneEvents& Events() {
    return SceneEvents::Current();
}

// Looks at root objects only; a controller deeper in the scene is not found.
Controller* FirstController(const engine::Scene& scene) {
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (auto* controller = scene.Root(i).GetComponent<Controller>()) return controller;
    return nullptr;
}

void OnEngineSceneLoaded(engine::Scene& scene) {
    ManagerState* state = Existing();
    if (!state) return;
    // OnHidden needs this id to unload the scene. Both this and OnSceneLoaded create a missing
    // entry, so they share one whichever runs first, and a scene loaded without a request gets one
    // too.
    Manager::GetSceneData(scene.Name(), true)->scene = scene.Id();
    // Applies to a run's first scene, when no Load has named a main scene yet.
    if (state->mainSceneName.empty()) {
        state->mainSceneName = scene.Name();
        state->mainController = FirstController(scene);
    }
}

void ShieldOnForPopup(ManagerState& state) {
    ManagerObject* object = state.object.Get();
    // Only an idle shield is taken over; in any other state the object is left as it is.
    if (!object || object->GetState() != ManagerObject::State::SHIELD_OFF) return;
    object->SetState(ManagerObject::State::SHIELD_ON);
    object->SetShieldActive(true);
}

void ShieldOffAfterPopup(ManagerState& state) {
    ManagerObject* object = state.object.Get();
    // The counterpart of ShieldOnForPopup: it acts only on SHIELD_ON, so a shield in another state
    // is not taken down by a popup.
    if (!object || object->GetState() != ManagerObject::State::SHIELD_ON) return;
    object->SetState(ManagerObject::State::SHIELD_OFF);
    object->SetShieldActive(false);
}

void FadeOut(ManagerState& state) {
    if (ManagerObject* object = state.object.Get()) {
        object->FadeOutScene();
    } else {
        // With nothing to play a fade, the step after it runs right away, so the scene still
        // changes.
        Manager::OnFadedOut();
    }
}

// Takes the name by value, because the coroutine can outlive the string its caller passed by
// reference.
engine::Task<> Co_LoadAsync(std::string sceneName, std::any data, Manager::Callback onSceneLoaded,
                            Manager::ProgressCallback onProgressUpdate, int minimumLoadTimeMilisec) {
    ManagerState& state = State();
    if (state.loadSceneOperation && !state.loadSceneOperation->IsDone())
        engine::Log::Error("Loading multiple scenes async at the same time is not supported.");
    // Tells OnFadedOut to release the operation started here instead of loading the scene again.
    state.loadingSceneAsync = true;
    state.interSceneDatas.clear();
    Manager::AddSceneData(sceneName,
                          std::make_shared<SceneData>(std::move(data), nullptr, nullptr, engine::LoadMode::Single));
    Events().onSceneLoadStart.Raise(sceneName);
    const engine::SceneOp op = engine::Run::Current().Scenes().Load(sceneName, engine::LoadMode::Single);
    // Holds the finished scene back until OnFadedOut allows it, so the old screens stay up through
    // the load and the fade. It is set before the first wait.
    op->SetAllowActivation(false);
    state.loadSceneOperation = op;
    // With activation held back, the wait ends at 0.9 and not at full progress. An operation that
    // is done below that has failed.
    while (op->Progress() < 0.9f) {
        if (op->IsDone()) {
            // The scene could not be built: there is nothing to change to, and the old screens stay.
            engine::Log::Error("Scene '{}' could not be loaded: {}", sceneName, op->Error());
            state.loadingSceneAsync = false;
            co_return;
        }
        if (onProgressUpdate) onProgressUpdate(op->Progress());
        co_await engine::DelayRealtime(0.02);
    }
    // Starts after the load, so it adds to it: 500 after a load of 2 seconds makes about 2.5
    // seconds.
    if (minimumLoadTimeMilisec > 0) co_await engine::DelayRealtime(minimumLoadTimeMilisec / 1000.0);
    if (onSceneLoaded) onSceneLoaded();
    // Set only now, so a failed load leaves the old main scene's name in place.
    state.mainSceneName = sceneName;
    FadeOut(state);
}

}  // namespace

void Manager::AddSceneData(const std::string& name, std::shared_ptr<SceneData> data) {
    auto& datas = State().interSceneDatas;
    if (datas.contains(name))
        engine::Log::Warning("A scene data for scene '" + name +
                             "' already exist. This might lead to errors. Did you load 1 scene multiple times?");
    // The newer request replaces the older in the table; a controller that already took the older
    // one keeps it.
    datas[name] = std::move(data);
}

std::shared_ptr<SceneData> Manager::GetSceneData(const std::string& name, bool createIfNotExist) {
    auto& datas = State().interSceneDatas;
    if (const auto found = datas.find(name); found != datas.end()) return found->second;
    if (!createIfNotExist) return nullptr;
    return datas[name] = std::make_shared<SceneData>();
}

void Manager::OnSceneLoaded(Controller& sender) {
    ManagerState& state = State();
    const std::string name = sender.SceneName();
    // Done before OnActive, so a main screen that calls Close from there is already recognised as
    // one.
    if (state.mainSceneName.empty() || state.mainSceneName == name) state.mainController = &sender;
    std::shared_ptr<SceneData> entry = GetSceneData(name, true);
    auto& list = List(state);
    // A single load replaces the open scenes, so their screens leave the list; an additive one
    // goes on top of them.
    if (entry->loadSceneMode == engine::LoadMode::Single) list.clear();
    list.insert(list.begin(), engine::Handle<Controller>(&sender));
    sender.SetSceneData(entry);
    sender.SetupCanvas(entry->canvasSortOrder);
    sender.CreateShield();
    const engine::Handle<Controller> alive(&sender);
    sender.OnActive(entry->data);
    if (!alive) return;  // the screen went away in its own OnActive

    ManagerObject* object = state.object.Get();
    // Counted again because OnActive may have closed or opened screens. A screen alone on the list
    // is treated as the main one, whatever its scene's name.
    if (List(state).size() == 1) {
        if (engine::Camera* camera = sender.Camera()) {
            // The added component turns the background camera off while this camera lives and on
            // again afterwards; the check avoids adding a second one.
            if (!camera->GetObject().GetComponent<ActivateManagerCameraOnDestroy>())
                camera->GetObject().AddComponent<ActivateManagerCameraOnDestroy>();
        } else if (engine::Object* background = object ? object->BgCamera() : nullptr;
                   background && !background->ActiveInHierarchy()) {
            engine::Log::Warning(
                "Controller does not have camera and default camera is inactive. Add component "
                "'ActivateManagerCameraOnDestroy' to custom camera to fix this.");
        }
        state.mainController = &sender;
        if (object) {
            object->FadeInScene();
        } else {
            // Without the manager object there is no fade to wait for, so the screen counts as
            // shown at once.
            sender.OnShown();
        }
        if (alive) Events().onSceneLoaded.Raise(sender);
        return;
    }
    // The end of the show animation leads to Manager::OnShown, which takes down the shield that
    // Add put up. The event below does not wait for that end.
    sender.Show();
    if (alive) Events().onSceneAdded.Raise(sender);
}

void Manager::Add(const std::string& sceneName, std::any data, Callback onShown, Callback onHidden) {
    ManagerState& state = State();
    // Up before the load starts and down again in OnShown, so the back key does not reach the
    // screen below in between.
    ShieldOnForPopup(state);
    auto entry = std::make_shared<SceneData>(std::move(data), std::move(onShown), std::move(onHidden),
                                             engine::LoadMode::Additive);
    const ManagerObject* object = state.object.Get();
    // Puts the popup one step above the current top: with a step of 10 over a top at 0 it gets 10,
    // and a popup over that one gets 20. The top is read now, at the request, not when the scene
    // arrives.
    entry->canvasSortOrder =
        GetTopSceneSortOrder() + (object ? object->LayerSortOrderAddedEachCanvas() : ManagerObject::kSortOrderStep);
    // Stored before the load, because the new controller looks its request up by name as it is
    // created.
    AddSceneData(sceneName, std::move(entry));
    engine::Run::Current().Scenes().Load(sceneName, engine::LoadMode::Additive);
}

void Manager::OnShown(Controller& controller) {
    ManagerState& state = State();
    const engine::Handle<Controller> alive(&controller);
    // Held here because the controller may be destroyed in its own OnShown. The callback is
    // skipped then, but the shield still comes down.
    const std::shared_ptr<SceneData> entry = controller.SceneData();
    controller.OnShown();
    if (alive && entry && entry->onShown) entry->onShown();
    ShieldOffAfterPopup(state);
}

void Manager::Close(Controller& sender) {
    ManagerState& state = State();
    if (&sender == state.mainController.Get()) {
        engine::Log::Info("Only added scene can be closed.");
        return;
    }
    auto& list = List(state);
    const auto at = std::find(list.begin(), list.end(), &sender);
    if (at == list.end()) {
        // The hide goes on regardless; if the screen was already hidden, the `_hidden` flag stops
        // it in OnHidden.
        engine::Log::Error("Close failed. Scene {} is already closed, this can lead to error.", sender.SceneName());
    } else {
        // Leaves the list before the hide animation, so TopController already gives the screen
        // below.
        list.erase(at);
    }
    ShieldOnForPopup(state);
    // Without an animation, Hide runs OnHidden right away, which asks for the scene to be
    // unloaded, so the sender may be gone afterwards.
    const engine::Handle<Controller> alive(&sender);
    sender.Hide();
    if (alive) {
        if (SceneAnimation* shield = sender.Shield()) shield->Hide({});
    }
}

void Manager::OnHidden(Controller& sender) {
    ManagerState& state = State();
    const std::shared_ptr<SceneData> entry = sender.SceneData();
    if (!entry || entry->_hidden) {
        // A screen whose animation has several parts reports its hide once per part: the first one counts.
        engine::Log::Warning("Scene '{}' is already hidden; this hide is skipped", sender.SceneName());
        return;
    }
    // Set before the callbacks, so a hide reported again from inside one of them is skipped.
    entry->_hidden = true;
    const std::string name = sender.SceneName();
    // Only its own request leaves the table: one that replaced it under the same name stays.
    if (const auto found = state.interSceneDatas.find(name);
        found != state.interSceneDatas.end() && found->second == entry)
        state.interSceneDatas.erase(found);
    const engine::Handle<Controller> alive(&sender);
    sender.OnHidden();
    // Runs even when the screen destroyed itself in OnHidden; the shared `entry` keeps the
    // callback alive.
    if (entry->onHidden) entry->onHidden();
    if (alive) Events().onSceneHidden.Raise(sender);
    // Comes after the callbacks, so they can still use the screen's objects. No unload is asked
    // for when no scene was recorded or it is already gone.
    if (engine::Scene* scene = entry->scene ? engine::Run::Current().GetWorld().FindScene(entry->scene) : nullptr)
        engine::Run::Current().Scenes().Unload(*scene);
    if (Controller* top = TopController()) top->OnReFocus();
    ShieldOffAfterPopup(state);
}

void Manager::Load(const std::string& sceneName, std::any data) {
    ManagerState& state = State();
    // Makes OnFadedOut start a fresh load of `mainSceneName` rather than release an async one.
    state.loadingSceneAsync = false;
    state.interSceneDatas.clear();
    AddSceneData(sceneName, std::make_shared<SceneData>(std::move(data), nullptr, nullptr, engine::LoadMode::Single));
    state.mainSceneName = sceneName;
    // The name and request must be in place first: without a manager object this calls OnFadedOut
    // immediately, which loads `mainSceneName`.
    FadeOut(state);
    Events().onSceneLoadStart.Raise(sceneName);
}

void Manager::LoadAsync(const std::string& sceneName, std::any data, Callback onSceneLoaded,
                        ProgressCallback onProgressUpdate, int minimumLoadTimeMilisec) {
    ManagerState& state = State();
    engine::Task<> task = Co_LoadAsync(sceneName, std::move(data), std::move(onSceneLoaded),
                                       std::move(onProgressUpdate), minimumLoadTimeMilisec);
    // Ties the load to the manager object, when there is one, rather than to a screen that the
    // load will replace.
    if (ManagerObject* object = state.object.Get()) task.OwnedBy(engine::Handle<engine::Component>(object));
    std::move(task).Forget();
}

void Manager::OnFadedOut() {
    ManagerState& state = State();
    // Calls the screen's own hook, not Manager::OnHidden: the single load takes the old scene
    // away, so nothing is unloaded here.
    if (Controller* main = state.mainController.Get()) main->OnHidden();
    if (!state.loadingSceneAsync) {
        engine::Run::Current().Scenes().Load(state.mainSceneName, engine::LoadMode::Single);
        return;
    }
    // The async scene has been waiting for this since its load began. Clearing the flag afterwards
    // returns the next fade to the plain path.
    if (state.loadSceneOperation) state.loadSceneOperation->SetAllowActivation(true);
    state.loadingSceneAsync = false;
}

Controller* Manager::TopController() {
    auto& list = List(State());
    return list.empty() ? nullptr : list.front().Get();
}

// Gives 0 when no screen is open, so the first popup starts one step above that.
int Manager::GetTopSceneSortOrder() {
    Controller* top = TopController();
    return top && top->SceneData() ? top->SceneData()->canvasSortOrder : 0;
}

std::vector<std::string> Manager::OpenScreens() {
    std::vector<std::string> names;
    // List has just dropped dead entries, so each handle can be followed. The names come out top
    // first.
    for (const auto& entry : List(State()))
        names.push_back(entry->SceneName());
    return names;
}

engine::Color Manager::ShieldColor() {
    return State().shieldColor;
}
// Affects backdrops made from now on; CreateShield reads the colour once, when it makes the image.
void Manager::SetShieldColor(engine::Color color) {
    State().shieldColor = color;
}
float Manager::SceneAnimationDuration() {
    return State().sceneAnimationDuration;
}
void Manager::SetSceneAnimationDuration(float seconds) {
    State().sceneAnimationDuration = seconds;
}
float Manager::SceneFadeDuration() {
    return State().sceneFadeDuration;
}
void Manager::SetSceneFadeDuration(float seconds) {
    State().sceneFadeDuration = seconds;
}
// Sets the framework up when that has not happened yet, and gives null when its resource could not
// be made. Code that must not cause the setup asks IsSetUp first.
ManagerObject* Manager::Object() {
    return State().object.Get();
}
Controller* Manager::MainController() {
    return State().mainController.Get();
}
const std::string& Manager::MainSceneName() {
    return State().mainSceneName;
}

// The four events live in SceneEvents, not in ManagerState, so subscribing does not go through
// State().
SceneChangeStartDelegate& Manager::onSceneLoadStart() {
    return Events().onSceneLoadStart;
}
SceneChangedDelegate& Manager::onSceneLoaded() {
    return Events().onSceneLoaded;
}
SceneChangedDelegate& Manager::onSceneHidden() {
    return Events().onSceneHidden;
}
SceneChangedDelegate& Manager::onSceneAdded() {
    return Events().onSceneAdded;
}

bool Manager::IsSetUp() {
    return Existing() != nullptr;
}

}  // namespace game::Lumatra::ScenesManager
