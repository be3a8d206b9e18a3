#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ads/core/types/ad_records.h"

// The two small state machines of a format port: the load chain and the ad being shown. Main thread only.

namespace game::TrevikGames::TrevikAds {

enum class LoadStatus : int32_t { Unknown = 0, Ready2Load = 1, Reload = 2, Waiting = 3, Loading = 4 };
enum class ShowStatus : int32_t { Unknow = 0, Idle = 1, Showing = 2, Hidden = 3 };

using AdClosedCallback = std::function<void(bool)>;

/// The port's current request chain: one request, retried attempt by attempt.
class LoadPort {
public:
    AdRequestPtr Request;     // of the current chain; null after a reset
    int32_t TryAttempts = 0;  // 0 after a reset, +1 as each attempt starts
    float MaxWaitToReloadTime = 30;
    int32_t MaxReloadAttempts = 5;
    bool ReloadIfLoadedFail = true;
    float LoadTimeoutSeconds = 10;
    LoadStatus Status = LoadStatus::Unknown;
    std::optional<bool> Success;         // none during a chain
    AdTime RequestTime = kMinAdTime;     // when the current attempt started
    AdTime LoadedTime = kMinAdTime;      // when the chain last ended
    std::function<void(bool)> OnLoaded;  // one-shot: called when the chain ends, then cleared

    /// LoadedTime − RequestTime in seconds: negative while an attempt is in flight.
    float RequestDuration() const;
    AdFormat Format() const { return Request ? Request->Format() : AdFormat::None; }
    AdsNetwork Network() const { return Request ? Request->Network() : AdsNetwork::None; }
    std::string PlacementId() const { return Request ? Request->PlacementId() : std::string(); }
    /// Another attempt may follow a failure: attempts left, reloads on, and no success yet in this chain.
    bool CanReload() const { return TryAttempts <= MaxReloadAttempts && ReloadIfLoadedFail && Success != true; }

    void ResetPort();
    void Load();
    void Loaded();
    void LoadFailed();
    /// Seconds before the next attempt: min(2^TryAttempts, MaxWaitToReloadTime).
    float WaitNextLoad() const;

private:
    void EndChain(bool success);
};

/// The ad being shown, if any.
class ShowPort {
public:
    std::string PlacementId;
    bool ReloadAfterShow = true;
    ShowStatus Status = ShowStatus::Unknow;
    AdInfoPtr AdInfo;
    AdClosedCallback OnAdClose;

    bool StatusCanShow() const { return Status == ShowStatus::Idle || Status == ShowStatus::Hidden; }
    int32_t TryLoadAttempt() const { return AdInfo ? AdInfo->TryLoadAttempts : 0; }
    std::string AdUnitId() const { return AdInfo ? AdInfo->AdUnitId() : std::string(); }
    AdFormat Format() const { return AdInfo ? AdInfo->Format() : AdFormat::None; }
    AdsNetwork Network() const { return AdInfo ? AdInfo->Network() : AdsNetwork::None; }

    void Show(std::string placementId, AdInfoPtr adInfo);
    /// Showing becomes Hidden; other states stay.
    void Hidden();
    /// The show's callback with true, then a reset.
    void ShowSuccess();
    /// The show's callback with false, then a reset.
    void ShowFail();
    void ResetPort();
};

struct LoadPortSnapshot {
    LoadStatus Status = LoadStatus::Unknown;
    AdFormat Format = AdFormat::None;
    AdsNetwork Network = AdsNetwork::None;
    std::string PlacementId;
    AdTime RequestTime = kMinAdTime;
    AdTime LoadedTime = kMinAdTime;
    float RequestDuration = 0.0f;
    int32_t TryAttempts = 0;
    std::optional<bool> Success;

    static LoadPortSnapshot Of(const LoadPort& port);
};

struct ShowPortSnapshot {
    ShowStatus Status = ShowStatus::Unknow;
    std::string PlacementId;
    std::string AdUnitId;
    AdFormat Format = AdFormat::None;
    AdsNetwork Network = AdsNetwork::None;
    /// The shown ad, or a new empty record when none is shown: never null.
    AdInfoPtr AdInfo;
    /// Whether the show port held an ad (AdInfo is then that ad, not a stand-in record).
    bool HasAd = false;

    static ShowPortSnapshot Of(const ShowPort& port);
};

}  // namespace game::TrevikGames::TrevikAds
