#pragma once

// A run for the MAX adapter over the SDK stand-in and the simulated ad network: the game's assets (the network's
// panels draw with its art and font), the stand-ins on the run's clock, a 540 x 960 screen, and MAX unit ids
// "max-<format>" with the game's placements. Tests read what the adapter called of the SDK and what the network
// was asked.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/core/ports/ad_format_setting.h"
#include "ads/core/units/network_factory.h"
#include "ads/networks/max/max_ads_manager.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "foundation/util/enum_table.h"
#include "sdk/local/ad_network.h"
#include "sdk/local/stand_ins.h"

namespace max_test {

namespace ads = game::TrevikGames::TrevikAds;
using MaxAdapter = ads::MaxAds::MaxAdsManager;

/// "max-banner", "max-interstitial", ...
inline std::string Unit(ads::AdFormat format) {
    std::string name(game::EnumName(format));
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "max-" + name;
}

/// Unit ids for every MAX format, with the game's first placements (the MRec has none of its own).
inline std::shared_ptr<ads::NetworkSetting> MaxUnits() {
    const std::pair<ads::AdFormat, std::vector<std::string>> formats[] = {
        {ads::AdFormat::Banner, {"Common_Banner"}},
        {ads::AdFormat::Interstitial, {"Common_Inter", "Inter_Fake_Reward"}},
        {ads::AdFormat::OpenAd, {"App_Resume_Ad"}},
        {ads::AdFormat::Rewarded, {"Common_Reward"}},
        {ads::AdFormat::Mrec, {}},
    };
    std::vector<ads::NetworkSetting::AdsIDsData> ids;
    for (const auto& [format, placements] : formats) {
        ads::NetworkSetting::AdsIDsData data;
        data.AdFormat = format;
        data.AndroidAdID = data.iOSAdID = Unit(format);
        data.AdsPlacementIDs = placements;
        ids.push_back(std::move(data));
    }
    return std::make_shared<ads::NetworkSetting>("ads_unit_data", ads::AdsNetwork::Max, std::move(ids));
}

/// Port settings for the formats given, in that order, with the authored defaults.
inline ads::AdapterFactory::Settings SettingsFor(const std::vector<ads::AdFormat>& formats) {
    ads::AdapterFactory::Settings settings;
    for (const ads::AdFormat format : formats)
        settings.push_back(
            std::make_shared<const ads::AdFormatSetting>(ads::AdFormatSetting::Values{.format = format}));
    return settings;
}

inline const std::vector<ads::AdFormat> kAllFormats = {ads::AdFormat::Banner, ads::AdFormat::Interstitial,
                                                       ads::AdFormat::OpenAd, ads::AdFormat::Rewarded,
                                                       ads::AdFormat::Mrec};

class MaxRun {
public:
    /// `units`: install the test's MAX unit ids (a run whose ads manager brings its own leaves them out).
    explicit MaxRun(bool units = true) {
        engine::Log::SetEcho(false);
        const char* assets = std::getenv("NL_ASSETS");
        _run = std::make_unique<engine::Run>(
            engine::RunOptions{assets ? std::filesystem::path(assets) : std::filesystem::path("assets"), {}, 1});
        engine::Renderer::Current().SetScreenSize({540, 960});
        Stand().timing = sdk::Timing::Clocked;
        if (units) ads::NetworkFactory::InitNetwork(ads::AdsNetwork::Max, MaxUnits());
        _trace = Stand().adEvents.Subscribe([this](const sdk::AdTraceEntry& e) {
            if (e.network == "MAX") network.push_back(e.format + " " + e.event);
        });
    }
    ~MaxRun() {
        _trace.Dispose();
        _run.reset();
        engine::Log::SetEcho(true);
    }

    engine::Run& Run() { return *_run; }
    sdk::StandIns& Stand() { return sdk::StandIns::Current(); }
    /// What the adapter called of the SDK so far, as text.
    std::vector<std::string>& Calls() { return Stand().maxSdk.calls; }
    /// The ad panels on screen.
    std::vector<sdk::AdPanelView> Panels() { return sdk::AdNetwork::Current().Panels(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            _run->Frame(1.0 / 60.0);
    }
    /// Frames until `done`, at most `limit`; whether it came true.
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i)
            _run->Frame(1.0 / 60.0);
        return done();
    }

    /// "format event" for every network request and event on behalf of MAX.
    std::vector<std::string> network;

private:
    std::unique_ptr<engine::Run> _run;
    engine::Subscription _trace;
};

}  // namespace max_test
