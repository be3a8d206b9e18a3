#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "analytics/metricbin/scene_change_events.h"
#include "analytics/metricbin/tracking_records.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
template <class T>
class Class;
}

namespace game::TrevikGames::Tracking {

/// Times each screen of the second screen framework and logs the time spent on it as that screen's end event when
/// the next one opens or the app loses focus. Only scenes named in TrackingData::SceneTrackingNames get a record,
/// and that table is empty as shipped, so as things stand nothing is logged. The game does not create it.
///
/// A screen that opens while the loading screen ("LoadingScreen") is current waits until the loading screen is
/// hidden.
class SceneChangeEventHandler : public engine::Component {
public:
    static constexpr const char* LOADING_SCREEN = "LoadingScreen";

    /// The live handler; when there is none, one is made on a new object.
    static SceneChangeEventHandler* Instance();

    /// Ends the current record (logging its time) and starts the one of `scene`, made when the scene has a
    /// tracking name.
    void SetCurrentScene(const std::string& scene);
    /// The loading screen went away: the screen that opened under it becomes current, or else the loading
    /// screen's own record ends.
    void OnLoadingScreenHidden();

    const std::string& CurrentScene() const { return _currentScene; }
    const std::optional<std::string>& PendingScene() const { return _pendingScene; }
    /// The record of each scene met so far.
    const std::map<std::string, std::shared_ptr<SceneTrackingEvent>>& SceneToEvent() const { return _sceneToEvent; }
    SceneTrackingEvent* CurrentEvent() const { return _current.get(); }

    static void Describe(engine::Class<SceneChangeEventHandler>& type);

protected:
    void OnStart() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(Lumatra::ScenesManager::IController& sender);
    std::string PreviousSceneName() const;

    std::map<std::string, std::shared_ptr<SceneTrackingEvent>> _sceneToEvent;
    std::shared_ptr<SceneTrackingEvent> _current;
    std::shared_ptr<SceneTrackingEvent> _previous;
    std::string _currentScene;
    std::optional<std::string> _pendingScene;
    engine::Subscription _loaded;
    engine::Subscription _hidden;
};

}  // namespace game::TrevikGames::Tracking
