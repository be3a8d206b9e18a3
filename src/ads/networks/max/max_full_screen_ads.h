#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/core/ports/full_screen_ports.h"
#include "engine/core/event.h"

// The full-screen ports over the MAX SDK: interstitial, rewarded and app-open. Each turns the SDK's events of its
// group into the port's callbacks on the SDK's thread (the port moves the work to the frame loop). Every event of
// the group reaches the port, whatever its unit. A blank unit id calls nothing: the port has already recorded the
// failure.

namespace game::TrevikGames::TrevikAds::MaxAds {

class MaxInterstitial final : public InterstitialPort {
public:
    explicit MaxInterstitial(std::shared_ptr<const AdFormatSetting> setting);

protected:
    void LoadInternal(const std::string& adUnitId) override;
    void ShowInternal(const std::string& adUnitId) override;

private:
    std::vector<engine::Subscription> _sdkEvents;  // for the port's life, which is the run's
};

/// The reward's label and amount are not read: any reward earns it.
class MaxRewarded final : public RewardedPort {
public:
    explicit MaxRewarded(std::shared_ptr<const AdFormatSetting> setting);

protected:
    void LoadInternal(const std::string& adUnitId) override;
    void ShowInternal(const std::string& adUnitId) override;

private:
    std::vector<engine::Subscription> _sdkEvents;
};

class MaxOpenAd final : public OpenAdPort {
public:
    explicit MaxOpenAd(std::shared_ptr<const AdFormatSetting> setting);

protected:
    void LoadInternal(const std::string& adUnitId) override;
    void ShowInternal(const std::string& adUnitId) override;

private:
    std::vector<engine::Subscription> _sdkEvents;
};

}  // namespace game::TrevikGames::TrevikAds::MaxAds
