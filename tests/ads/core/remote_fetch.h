#pragma once

// A run whose remote fetch brings the given values, for the ads settings and unit ids that remote config overlays.

#include <optional>
#include <string>

#include "analytics/analytics_run.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/firebase_remote_config_helper.h"

namespace ads_test {

class RemoteRun : public analytics_test::AnalyticsRun {
public:
    /// `remoteValues`: a JSON object of remote values (texts, or objects taken as their JSON text).
    explicit RemoteRun(const std::string& remoteValues, bool fetchFails = false)
        : AnalyticsRun({.remoteValues = remoteValues}) {
        if (fetchFails) StandIns().firebase.fetch = sdk::Outcome::Fail;
        Spawn<game::FirebaseManager>("FirebaseManager");
        Spawn<game::FirebaseRemoteConfigHelper>("FirebaseRemoteConfigHelper");
        game::FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(
            [this](engine::Component*, bool success) { _fetched = success; });
    }
    /// Frames until the fetch has ended; its outcome.
    bool Fetch() {
        FramesUntil([this] { return _fetched.has_value(); });
        return _fetched.value_or(false);
    }

private:
    std::optional<bool> _fetched;
};

}  // namespace ads_test
