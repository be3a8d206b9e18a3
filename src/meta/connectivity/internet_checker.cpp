/*
 * Polls the device's reachability from the frame step and keeps one popup in line with it,
 * `_showing` being the record of whether this checker has put it up. OnCreate claims the per-run
 * slot and registers for the remote config, whose result can switch the polling off through
 * `_require`. While it is on, OnUpdate opens or closes the popup when the connection state has
 * changed.
 */
#include "meta/connectivity/internet_checker.h"

#include "ads/core/manager/internet_reachability.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "engine/core/handle.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"
#include "meta/connectivity/no_internet_popup_controller.h"
#include "presentation/screens/manager.h"

namespace game {
namespace {

struct LiveInternetChecker {
    engine::Handle<InternetChecker> checker;
};

}  // namespace

InternetChecker* InternetChecker::Instance() {
    return engine::PerRun<LiveInternetChecker>().checker.Get();
}

void InternetChecker::OnCreate() {
    LiveInternetChecker& live = engine::PerRun<LiveInternetChecker>();
    // A second checker leaves before it registers a callback or is marked to outlive scenes.
    if (live.checker && live.checker.Get() != this) {
        engine::Run::Current().GetWorld().Destroy(GetObject());
        return;
    }
    live.checker = engine::Handle<InternetChecker>(this);
    // The callback may run after this component is gone, so it captures a handle and not `this`.
    const engine::Handle<InternetChecker> self(this);
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([self](engine::Component*, bool success) {
        if (InternetChecker* checker = self.Get()) checker->OnRemoteConfigFetch(success);
    });
    engine::Run::Current().GetWorld().DontDestroyOnLoad(GetObject());
}

void InternetChecker::OnDestroy() {
    LiveInternetChecker& live = engine::PerRun<LiveInternetChecker>();
    // A removed duplicate is destroyed too; the comparison keeps it from emptying the first one's
    // slot.
    if (live.checker.Get() == this) live.checker = {};
}

void InternetChecker::OnRemoteConfigFetch(bool success) {
    // A failed fetch leaves `_require` as it was, which is true at the start.
    if (!success) return;
    _require = FirebaseRemoteConfigHelper::GetBool("require_internet", true);
    // Switched off while the popup shows: the frame step will not take it down any more.
    if (!_require && _showing) {
        NoInternetPopupController::Close();
        _showing = false;
    }
}

void InternetChecker::OnUpdate() {
    if (!_require) return;
    const double now = engine::Run::Current().GetClock().RealTime();
    // With an interval of 1, after a check at 10.0 the step at 10.6 returns here and the one at
    // 11.0 tests again.
    if (now - _lastTimeCheck < _checkInterval) return;
    const bool reachable = TrevikGames::TrevikAds::InternetReachability::Current() !=
                           TrevikGames::TrevikAds::NetworkReachability::NotReachable;
    if (!reachable && !_showing) {
        Vx::View::Manager::Add(NoInternetPopupController::NOINTERNETPOPUP_SCENE_NAME);
        _showing = true;
    } else if (reachable && _showing) {
        // Whatever is on top goes, even a popup stacked over this one.
        NoInternetPopupController::Close();
        _showing = false;
    }
    _lastTimeCheck = now;
}

void InternetChecker::Describe(engine::Class<InternetChecker>& type) {
    type.Field("checkInterval", &InternetChecker::_checkInterval);
}

}  // namespace game
