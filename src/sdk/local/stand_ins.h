#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "sdk/apps_flyer.h"
#include "sdk/firebase.h"

// The control panel of the local stand-ins behind sdk/: what they answer, when, and who hears what the game sends.
// Tests and the playtest tool use it; game code never does (a port drops this folder). One per engine run, made on
// first use; set it up before the game's first frame. Main thread only.

namespace sdk {

class AnswerQueue;
struct RemoteStore;

/// What a stand-in does with a request: answer it well, answer it with a failure, or never answer.
enum class Outcome { Ok, Fail, Silent };

/// When answers arrive. Worker: from the stand-in's worker thread after `answerSeconds` of wall time, as the
/// service would. Clocked: on the frame loop once the run's real time has moved `answerSeconds` on, so that the same
/// input gives the same frames (playtest, tests that count frames).
enum class Timing { Worker, Clocked };

struct FirebaseScript {
    Outcome ready = Outcome::Ok;  // the dependency check: available, unavailable or no answer
    Outcome fetch = Outcome::Ok;
    int fetchErrorCode = 2;  // the service's error code of a failed fetch
    firebase::TaskEnd activation = firebase::TaskEnd::Succeeded;
    Outcome token = Outcome::Ok;  // the installations auth token
    std::string tokenValue = "local-installation.stand-in-token";
    std::string messagingToken = "local-messaging-token";  // empty: none is handed out
    double answerSeconds = 0.1;                            // how late each answer comes
};

struct AppsFlyerScript {
    bool purchaseConnectorFails = false;
    std::string conversionData = R"({"af_status":"Organic","is_first_launch":true})";
    double answerSeconds = 0.1;
};

/// The consent services. Each request answers after `answerSeconds`: Ok, Fail (with `errorMessage`) or Silent (never).
struct ConsentScript {
    Outcome update = Outcome::Ok;            // the consent-information update
    Outcome gather = Outcome::Ok;            // loading and, when required, showing the consent form at start-up
    Outcome formLoad = Outcome::Ok;          // loading the form behind the privacy options
    Outcome existingUserForm = Outcome::Ok;  // the mediation SDK's form for a player who answered before
    bool privacyOptionsRequired = false;     // the player's region asks for privacy options (and is a GDPR one)
    std::string errorMessage = "consent service error";
    double answerSeconds = 0.1;
    // What the game asked for, counted as it asks (any thread reads them only after the answers are in).
    int privacyFormsShown = 0;
    int resets = 0;
};

/// What the simulated ad network does with one load of a format and with the show of the ad it brings.
struct AdScript {
    Outcome load = Outcome::Ok;     // fill, fail with `error`, or never answer
    double loadSeconds = 0.0;       // how late the load answers
    std::string error = "No fill";  // the message of a failed load or show
    Outcome show = Outcome::Ok;     // shown, a show failure with `error`, or no answer and nothing on screen
    double seconds = 1.0;           // a full-screen ad's countdown, in real seconds, before it can be closed
    std::optional<int64_t> micros;  // the paid event's value in millionths of the currency; none: no paid event
    std::string currency = "USD";
    std::string precision = "Estimated";  // "Unknown", "Estimated", "PublisherProvided" or "Precise"
    bool reward = true;                   // a rewarded ad grants its reward when the countdown ends
    bool click = false;                   // the player taps the ad once it is displayed
    bool detailsThrow = false;            // reading the ad's response details throws, as a broken SDK binding may
    bool destroyThrows = false;           // destroying the ad throws
};

/// The simulated ad network: per format name (the ads core's names, "Native" for the native plug-in's panels,
/// "FullScreenNative" for the full-screen native plug-in), one script for each load in turn, the last repeating.
/// A format without scripts fills at once and closes after 1 s.
struct AdsScript {
    std::map<std::string, std::vector<AdScript>> formats;
    /// How each ad SDK's start reports ("AdMob", "MAX"), `startSeconds` after it is asked: every mediated network
    /// ready (Ok, the default), every one failed (Fail), or never (Silent).
    std::map<std::string, Outcome> starts;
    double startSeconds = 0.1;
    /// A person is at the screen: a full-screen ad waits for its close button after the countdown. Otherwise
    /// (tests, playtest) it closes by itself when the countdown ends.
    bool closeByButton = false;
};

/// One thing the ad network was asked or did: "start" (an SDK's, with no format), "load", "loaded",
/// "load_failed", "show", "displayed", "paid", "clicked", "reward", "closed", "show_failed", "hide", "destroy".
struct AdTraceEntry {
    std::string network;  // the SDK that asked ("AdMob", "MAX", ...)
    std::string format;
    std::string unit;
    std::string event;
};

/// The mediation SDK's own start, and what the game called of it (its ads come from the network above).
struct MaxSdkScript {
    Outcome start = Outcome::Ok;  // the start reports success, failure, or never reports
    double startSeconds = 0.1;
    /// Every call, as text ("CreateBanner <unit> <position>", "SetBannerExtraParameter <unit> <key> <value>", ...),
    /// in order. Written on the frame loop by the calls themselves.
    std::vector<std::string> calls;
};

/// A remote value laid over the shipped ones: a text, or none to remove the key.
using RemoteOverride = std::pair<std::string, std::optional<std::string>>;

/// Analytics parameters as the game handed them over.
using EventParameters = std::vector<firebase::Parameter>;

class StandIns {
public:
    static StandIns& Current();

    Timing timing = Timing::Worker;
    FirebaseScript firebase;
    AppsFlyerScript appsFlyer;
    ConsentScript consent;
    int trackingStatus = 0;
    AdsScript ads;
    MaxSdkScript maxSdk;

    /// Remote values: assets/remote/default.json of the run, then this file laid over it (empty: none). A file that
    /// cannot be read or is not a JSON object makes the fetch fail with a message naming it.
    std::filesystem::path remoteFile;
    /// Laid over both, in order.
    std::vector<RemoteOverride> remoteOverrides;

    // What the game sent, heard on the frame loop as it is sent.
    engine::Event<const std::string&, const EventParameters&> firebaseEvents;
    engine::Event<const std::string&, const std::string&> userProperties;
    engine::Event<const std::string&> crashlytics;  // log lines, and "Exception <type>: <message>"
    engine::Event<const std::string&, const appsflyer::Entries&> appsFlyerEvents;
    engine::Event<const appsflyer::AdRevenue&> adRevenue;
    engine::Event<const std::string&> uninstallTokens;
    engine::Event<const AdTraceEntry&> adEvents;

    /// Answers still to come (Worker and Clocked alike); tests wait for this to reach 0.
    int PendingAnswers() const;

    // Used by the stand-ins themselves. The store is shared with answers in flight, so it outlives them.
    AnswerQueue& Answers();
    const std::shared_ptr<RemoteStore>& Remote() const { return _remote; }

    StandIns();
    ~StandIns();
    StandIns(const StandIns&) = delete;
    StandIns& operator=(const StandIns&) = delete;

private:
    std::shared_ptr<RemoteStore> _remote;
    std::unique_ptr<AnswerQueue> _answers;  // after the store: joined first
};

}  // namespace sdk
