#include "meta/connectivity/require_internet.h"

#include "ads/core/manager/internet_reachability.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"

namespace game {
namespace {

struct LiveRequireInternet {
    engine::Handle<RequireInternet> guard;
};

// Fetch callbacks are kept for the whole run: this one reaches the guard only while it lives.
void RegisterFetchHandler(RequireInternet& guard) {
    const engine::Handle<RequireInternet> self(&guard);
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([self](engine::Component*, bool success) {
        if (RequireInternet* live = self.Get()) live->OnRemoteConfigFetch(success);
    });
}

}  // namespace

RequireInternet* RequireInternet::Instance() {
    return engine::PerRun<LiveRequireInternet>().guard.Get();
}

void RequireInternet::OnCreate() {
    LiveRequireInternet& live = engine::PerRun<LiveRequireInternet>();
    if (live.guard && live.guard.Get() != this) {
        engine::Run::Current().GetWorld().Destroy(GetObject());
        return;
    }
    live.guard = engine::Handle<RequireInternet>(this);
    RegisterFetchHandler(*this);
    engine::Run::Current().GetWorld().DontDestroyOnLoad(GetObject());
}

void RequireInternet::OnDestroy() {
    LiveRequireInternet& live = engine::PerRun<LiveRequireInternet>();
    if (live.guard.Get() == this) live.guard = {};
}

void RequireInternet::Init() {
    RegisterFetchHandler(*this);
    _init = true;
}

void RequireInternet::OnRemoteConfigFetch(bool success) {
    if (!success) return;
    _require = FirebaseRemoteConfigHelper::GetBool("require_internet", true);
    // The frame step no longer runs once the guard is off: whatever it put up must go now.
    if (!_require && _showing) SetShowing(false);
}

bool RequireInternet::Offline() const {
    if (_useDebug) return !_reachDebug;
    return TrevikGames::TrevikAds::InternetReachability::Current() ==
           TrevikGames::TrevikAds::NetworkReachability::NotReachable;
}

void RequireInternet::OnUpdate() {
    if (!_init || !_require) return;
    const double now = engine::Run::Current().GetClock().RealTime();
    if (now - _lastTimeCheck < _checkInterval) return;
    const bool offline = Offline();
    if (offline && !_showing) SetShowing(true);
    if (!offline && _showing) SetShowing(false);
    _lastTimeCheck = now;
}

void RequireInternet::SetShowing(bool on) {
    if (engine::Object* group = _group.Get()) group->SetActive(on);
    _showing = on;
    // Coming back sets 1, not what was there before: nothing else holds the time scale while the overlay is up.
    engine::Run::Current().GetClock().SetTimeScale(on ? 0.0f : 1.0f);
}

void RequireInternet::Describe(engine::Class<RequireInternet>& type) {
    type.Field("_group", &RequireInternet::_group)
        .Field("_useDebug", &RequireInternet::_useDebug)
        .Field("_reachDebug", &RequireInternet::_reachDebug)
        .Field("checkInterval", &RequireInternet::_checkInterval);
}

}  // namespace game
