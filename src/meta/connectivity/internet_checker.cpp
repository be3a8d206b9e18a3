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
    if (live.checker && live.checker.Get() != this) {
        engine::Run::Current().GetWorld().Destroy(GetObject());
        return;
    }
    live.checker = engine::Handle<InternetChecker>(this);
    const engine::Handle<InternetChecker> self(this);
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([self](engine::Component*, bool success) {
        if (InternetChecker* checker = self.Get()) checker->OnRemoteConfigFetch(success);
    });
    engine::Run::Current().GetWorld().DontDestroyOnLoad(GetObject());
}

void InternetChecker::OnDestroy() {
    LiveInternetChecker& live = engine::PerRun<LiveInternetChecker>();
    if (live.checker.Get() == this) live.checker = {};
}

void InternetChecker::OnRemoteConfigFetch(bool success) {
    if (!success) return;
    require = FirebaseRemoteConfigHelper::GetBool("require_internet", true);
    // Switched off while the popup shows: the frame step will not take it down any more.
    if (!require && showing) {
        NoInternetPopupController::Close();
        showing = false;
    }
}

void InternetChecker::OnUpdate() {
    if (!require) return;
    const double now = engine::Run::Current().GetClock().RealTime();
    if (now - lastTimeCheck < checkInterval) return;
    const bool reachable = TrevikGames::TrevikAds::InternetReachability::Current() !=
                           TrevikGames::TrevikAds::NetworkReachability::NotReachable;
    if (!reachable && !showing) {
        Vx::View::Manager::Add(NoInternetPopupController::NOINTERNETPOPUP_SCENE_NAME);
        showing = true;
    } else if (reachable && showing) {
        // Whatever is on top goes, even a popup stacked over this one.
        NoInternetPopupController::Close();
        showing = false;
    }
    lastTimeCheck = now;
}

void InternetChecker::Describe(engine::Class<InternetChecker>& type) {
    type.Field("checkInterval", &InternetChecker::checkInterval);
}

}  // namespace game
