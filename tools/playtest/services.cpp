#include "services.h"

#include <nlohmann/json.hpp>

#include "ads/core/manager/internet_reachability.h"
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

// Any text other than "fail" or "silent", an empty or misspelt one included, counts as Ok.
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

// How long the ingest client waits for an answer before it gives up, and how late a late answer comes.
constexpr double kUploadTimeoutSeconds = 30.0;
// Well under the client's timeout, so a late upload still succeeds: 8 seconds against 30.
constexpr double kLateAnswerSeconds = 8.0;

}  // namespace

// The uploads waiting for their answers, each with the run's real time it is due at.
struct Services::Uploads {
    // An answer is fixed when the upload is sent: the response and the time are stored together,
    // and a later SetHttp leaves them alone.
    struct Due {
        double at;
        engine::HttpResponse response;
        Uploader::Answer answer;
    };
    Http answers = Http::Ok;
    // The time given to the last AfterFrame; uploads sent during a frame are stamped with it.
    double now = 0.0;
    std::vector<Due> due;
};

Services::Services(const Scenario& scenario, Trace& trace, const Answering& answering)
    : _uploads(std::make_shared<Uploads>()) {
    sdk::StandIns& standIns = sdk::StandIns::Current();
    standIns.timing = answering.workerThreads ? sdk::Timing::Worker : sdk::Timing::Clocked;
    standIns.firebase.ready = OutcomeOf(scenario.firebase.ready);
    standIns.firebase.fetch = OutcomeOf(scenario.firebase.fetch);
    if (scenario.firebase.token) standIns.firebase.tokenValue = *scenario.firebase.token;
    standIns.remoteOverrides = scenario.remote;
    for (const auto& [format, scripts] : scenario.ads) {
        std::vector<sdk::AdScript>& into = standIns.ads.formats[format];
        // A format the scenario names gets exactly the scenario's scripts, in their order; formats
        // it does not name keep what they had.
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

    // The callbacks below hold the trace by reference, so it must outlive these subscriptions.
    _heard.push_back(
        standIns.firebaseEvents.Subscribe([&trace](const std::string& name, const sdk::EventParameters& parameters) {
            Json params = Json::object();
            // A parameter's value is a variant; visiting it keeps its own type in the JSON, so a
            // number is not written as a string.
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
        // These are added last, so an additional parameter with the same key as one of the four
        // above replaces it.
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
        // The transport holds only the shared list: an upload sent while the game shuts down finds it still there.
        Uploader::SetTransport([uploads = _uploads](const Uploader::Request&, Uploader::Answer answer) {
            using engine::HttpFailure;
            // For example, with the clock at 10.0 an Ok or Fail answer is due at 10.0, a Late one
            // at 18.0 and a Stall at 40.0. Even the first waits for the next AfterFrame: the
            // client is never answered from inside its own send.
            const double now = uploads->now;
            switch (uploads->answers) {
                case Http::Ok:
                    uploads->due.push_back({now, {200, "{}", HttpFailure::None, ""}, std::move(answer)});
                    break;
                case Http::Fail:
                    uploads->due.push_back(
                        {now,
                         {0, "", HttpFailure::CouldNotConnect, "could not connect to the ingest service"},
                         std::move(answer)});
                    break;
                case Http::Stall:
                    uploads->due.push_back({now + kUploadTimeoutSeconds,
                                            {0, "", HttpFailure::TimedOut, "the ingest service did not answer in time"},
                                            std::move(answer)});
                    break;
                case Http::Late:
                    uploads->due.push_back(
                        {now + kLateAnswerSeconds, {200, "{}", HttpFailure::None, ""}, std::move(answer)});
                    break;
            }
        });
    }
    // This listens to the requests themselves, not to the transport, so it is set up in both
    // modes. The body has to be valid JSON, since parse throws on anything else.
    _heard.push_back(Uploader::Requests().Subscribe([&trace](const Uploader::Request& request) {
        Json names = Json::array();
        for (const auto& [name, value] : request.headers)
            names.push_back(name);
        trace.Write("http", Json{{"url", request.url}, {"headers", names}, {"body", Json::parse(request.body)}});
    }));
}

// Applies to uploads sent after this call; those already queued keep the answer and time they were
// given.
void Services::SetHttp(Http answers) {
    _uploads->answers = answers;
}

void Services::SetAds(const std::string& format, const sdk::AdScript& script) {
    // The whole list is replaced by this one script, so nothing remains of a longer sequence set
    // earlier.
    sdk::StandIns::Current().ads.formats[format] = {script};
}

void Services::SetFirebase(sdk::Outcome ready, sdk::Outcome fetch, sdk::Outcome token, double answerSeconds) {
    sdk::FirebaseScript& firebase = sdk::StandIns::Current().firebase;
    firebase.ready = ready;
    firebase.fetch = fetch;
    firebase.token = token;
    firebase.answerSeconds = answerSeconds;
}

// The upload queue is not emptied: a stalled upload sent before this call still gets its timeout
// when its 30 seconds are up.
void Services::Heal() {
    game::TrevikGames::TrevikAds::InternetReachability::Set(
        game::TrevikGames::TrevikAds::NetworkReachability::ViaLocalAreaNetwork);
    sdk::StandIns& standIns = sdk::StandIns::Current();
    // With no script left for any format, the ad network falls back to its default behaviour.
    standIns.ads.formats.clear();
    SetFirebase(sdk::Outcome::Ok, sdk::Outcome::Ok, sdk::Outcome::Ok, sdk::FirebaseScript{}.answerSeconds);
    _uploads->answers = Http::Ok;
}

void Services::AfterFrame(double now) {
    // The clock moves before any answer runs, so an upload sent from within an answer is stamped
    // with this frame's time and goes out at the next call.
    _uploads->now = now;
    // Taken out before they run: an answer may lead to another upload.
    std::vector<Uploads::Due> answering;
    auto& due = _uploads->due;
    for (auto it = due.begin(); it != due.end();) {
        if (it->at <= now) {
            answering.push_back(std::move(*it));
            // Erasing in place keeps the rest in order, so answers due in the same frame are given
            // in the order their uploads were sent.
            it = due.erase(it);
        } else {
            ++it;
        }
    }
    for (const Uploads::Due& upload : answering)
        upload.answer(upload.response);
}

}  // namespace playtest
