/*
 * Keeps a stopwatch record for each tracked scene and switches between them as the framework
 * reports loaded scenes. A loaded scene goes straight to SetCurrentScene, unless the loading
 * screen is current; then its name is parked in _pendingScene until OnLoadingScreenHidden picks it
 * up. Focus changes end and restart the current record without changing the scene. A per-run
 * handle names the instance in charge, and its subscriptions last from OnStart to OnDestroy.
 */
#include "analytics/metricbin/scene_change_event_handler.h"

#include "analytics/firebase/firebase_manager.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"

namespace game::TrevikGames::Tracking {
namespace {

struct HandlerStatics {
    engine::Handle<SceneChangeEventHandler> instance;
};

HandlerStatics& Statics() {
    return engine::PerRun<HandlerStatics>();
}

}  // namespace

SceneChangeEventHandler* SceneChangeEventHandler::Instance() {
    HandlerStatics& statics = Statics();
    if (SceneChangeEventHandler* live = statics.instance.Get()) return live;
    engine::Object& object = engine::Run::Current().GetWorld().CreateObject("SceneChangeEventHandler");
    auto& handler = object.AddComponent<SceneChangeEventHandler>();
    // Registered now, so that a second call before its first frame does not make another.
    statics.instance = &handler;
    return &handler;
}

void SceneChangeEventHandler::OnStart() {
    HandlerStatics& statics = Statics();
    // A handler that starts while another is registered destroys its own object before
    // subscribing, so no scene is timed twice. One made by Instance() finds itself here and
    // carries on.
    if (statics.instance && statics.instance.Get() != this) {
        engine::Run::Current().GetWorld().Destroy(GetObject());
        return;
    }
    statics.instance = this;
    engine::Run::Current().GetWorld().DontDestroyOnLoad(GetObject().Root());
    auto& events = Lumatra::ScenesManager::SceneEvents::Current();
    // The callback captures this, so OnDestroy has to dispose of the subscription.
    _loaded =
        events.onSceneLoaded.Subscribe([this](Lumatra::ScenesManager::IController& sender) { OnSceneLoaded(sender); });
    _hidden = events.onSceneHidden.Subscribe([](Lumatra::ScenesManager::IController&) {});
}

void SceneChangeEventHandler::OnDestroy() {
    _loaded.Dispose();
    _hidden.Dispose();
}

void SceneChangeEventHandler::OnSceneLoaded(Lumatra::ScenesManager::IController& sender) {
    const std::string scene = sender.SceneName();
    if (_currentScene == LOADING_SCREEN) {
        // A later load overwrites an earlier one: if A and then B open under the loading screen,
        // only B becomes current.
        _pendingScene = scene;
        return;
    }
    SetCurrentScene(scene);
}

std::string SceneChangeEventHandler::PreviousSceneName() const {
    // There is no previous record during the first scene, nor after a scene without a tracking
    // name.
    return _previous ? _previous->SceneData.SceneName : "null";
}

void SceneChangeEventHandler::SetCurrentScene(const std::string& scene) {
    // Must come before _previous moves on: going A, B, C, the change to C logs B with A as its
    // previous screen. After the shift, B would name itself.
    if (_current) _current->OnEndScene(PreviousSceneName(), true);
    _previous = _current;
    _currentScene = scene;
    std::shared_ptr<SceneTrackingEvent> record;
    // Records are reused on a return visit. A scene without a tracking name is not stored, so
    // _current becomes null and the lookup, with its warning, repeats next time.
    if (const auto found = _sceneToEvent.find(scene); found != _sceneToEvent.end()) {
        record = found->second;
    } else if (std::optional<std::string> eventName = TrackingData::GetSceneEndEventName(scene)) {
        record = std::make_shared<SceneTrackingEvent>();
        record->EventName = *eventName;
        record->SceneData = {scene, TrackingData::GetSceneTrackingName(scene)};
        _sceneToEvent.emplace(scene, record);
    }
    _current = record;
    if (_current) _current->OnResumeScene();
}

void SceneChangeEventHandler::OnLoadingScreenHidden() {
    if (_pendingScene) {
        // Copied because SetCurrentScene takes a reference, which the reset would leave dangling.
        const std::string scene = *_pendingScene;
        _pendingScene.reset();
        SetCurrentScene(scene);
        return;
    }
    // Nothing opened under the loading screen: only its own time ends.
    if (!_current) return;
    engine::Log::Info("Track {} time {}, prev: {}", _current->SceneData.SceneTrackingName, _current->TimeData.GetTime(),
                      PreviousSceneName());
    // False clears the stopwatch without sending the event; the record stays current.
    _current->OnEndScene(PreviousSceneName(), false);
}

void SceneChangeEventHandler::OnFocus(bool focused) {
    if (focused) {
        // Counts from zero again, since the time before the focus loss was already dealt with when
        // the record ended.
        if (_current) _current->OnResumeScene();
        return;
    }
    if (_current) _current->OnEndScene(PreviousSceneName(), true);
    FirebaseManager::LogEvent("in_background");
}

void SceneChangeEventHandler::Describe(engine::Class<SceneChangeEventHandler>& type) {
    type.Operation("OnLoadingScreenHidden", &SceneChangeEventHandler::OnLoadingScreenHidden);
}

}  // namespace game::TrevikGames::Tracking
