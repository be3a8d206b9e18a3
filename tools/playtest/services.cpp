#include "services.h"

#include <nlohmann/json.hpp>

#include "analytics/analytics_settings.h"
#include "analytics/metricbin/metricbin_uploader.h"
#include "engine/haptics/haptics.h"
#include "presentation/audio/audio_control.h"
#include "sdk/local/stand_ins.h"

namespace playtest {
namespace {

using Json = nlohmann::ordered_json;
using Uploader = game::TrevikGames::Tracking::MetricbinUploader;

// Where uploads would go when the settings name no address; nothing is ever sent there.
constexpr const char* kInProcessIngest = "https://ingest.playtest.invalid/push";

sdk::Outcome OutcomeOf(const std::string& text) {
    if (text == "fail") return sdk::Outcome::Fail;
    if (text == "silent") return sdk::Outcome::Silent;
    return sdk::Outcome::Ok;
}

Json Entries(const sdk::appsflyer::Entries& entries) {
    Json object = Json::object();
    for (const auto& [key, value] : entries)
        object[key] = value;
    return object;
}

}  // namespace

Services::Services(const Scenario& scenario, Trace& trace, const Answering& answering) {
    sdk::StandIns& standIns = sdk::StandIns::Current();
    standIns.timing = answering.workerThreads ? sdk::Timing::Worker : sdk::Timing::Clocked;
    standIns.firebase.ready = OutcomeOf(scenario.firebase.ready);
    standIns.firebase.fetch = OutcomeOf(scenario.firebase.fetch);
    if (scenario.firebase.token) standIns.firebase.tokenValue = *scenario.firebase.token;
    standIns.remoteOverrides = scenario.remote;
    for (const auto& [format, scripts] : scenario.ads) {
        std::vector<sdk::AdScript>& into = standIns.ads.formats[format];
        into.clear();
        for (const playtest::AdScript& script : scripts) {
            sdk::AdScript ad;
            ad.load = OutcomeOf(script.load);
            ad.show = OutcomeOf(script.show);
            ad.loadSeconds = script.loadSeconds;
            if (script.error) ad.error = *script.error;
            ad.seconds = script.seconds;
            ad.micros = script.micros;
            ad.reward = script.reward;
            ad.click = script.click;
            into.push_back(std::move(ad));
        }
    }
    standIns.ads.closeByButton = false;  // nobody is at the screen: full-screen ads close by themselves

    _heard.push_back(
        standIns.firebaseEvents.Subscribe([&trace](const std::string& name, const sdk::EventParameters& parameters) {
            Json params = Json::object();
            for (const auto& parameter : parameters)
                std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
            trace.Write("firebase", Json{{"name", name}, {"params", params}});
        }));
    _heard.push_back(standIns.userProperties.Subscribe([&trace](const std::string& name, const std::string& value) {
        trace.Write("user_property", Json{{"name", name}, {"value", value}});
    }));
    _heard.push_back(standIns.crashlytics.Subscribe(
        [&trace](const std::string& text) { trace.Write("crashlytics", Json{{"text", text}}); }));
    _heard.push_back(
        standIns.appsFlyerEvents.Subscribe([&trace](const std::string& name, const sdk::appsflyer::Entries& values) {
            trace.Write("appsflyer", Json{{"name", name}, {"params", Entries(values)}});
        }));
    _heard.push_back(standIns.adRevenue.Subscribe([&trace](const sdk::appsflyer::AdRevenue& record) {
        Json params = Json{
            {"monetization_network", record.monetizationNetwork},
            {"mediation_network",
             record.mediationNetwork == sdk::appsflyer::MediationNetwork::GoogleAdMob ? "GoogleAdMob" : "ApplovinMax"},
            {"currency", record.currency},
            {"revenue", record.revenue}};
        for (const auto& [key, value] : record.additionalParameters)
            params[key] = value;
        trace.Write("appsflyer", Json{{"name", "ad_revenue"}, {"params", params}});
    }));

    _heard.push_back(standIns.adEvents.Subscribe([&trace](const sdk::AdTraceEntry& entry) {
        trace.Write(
            "ad",
            Json{{"network", entry.network}, {"format", entry.format}, {"unit", entry.unit}, {"event", entry.event}});
    }));

    // What the player hears and feels.
    _heard.push_back(game::AudioControl::Played().Subscribe(
        [&trace](const std::string& name) { trace.Write("sound", Json{{"name", name}}); }));
    _heard.push_back(engine::Haptics::Listen([&trace](engine::HapticPreset preset) {
        trace.Write("haptic", Json{{"name", std::string(engine::Haptics::Name(preset))}});
    }));

    // Uploads are answered here, or sent on; the trace gets header names only, never the key's value.
    game::AnalyticsSettings& settings = game::AnalyticsSettings::Current();
    if (!answering.ingestUrl.empty()) {
        settings.ingestUrl = answering.ingestUrl;
    } else {
        if (settings.ingestUrl.empty()) settings.ingestUrl = kInProcessIngest;
        Uploader::SetTransport([](const Uploader::Request&) {});
    }
    _heard.push_back(Uploader::Requests().Subscribe([&trace](const Uploader::Request& request) {
        Json names = Json::array();
        for (const auto& [name, value] : request.headers)
            names.push_back(name);
        trace.Write("http", Json{{"url", request.url}, {"headers", names}, {"body", Json::parse(request.body)}});
    }));
}

}  // namespace playtest
