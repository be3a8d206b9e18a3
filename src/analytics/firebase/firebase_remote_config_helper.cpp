#include "analytics/firebase/firebase_remote_config_helper.h"

#include <vector>

#include "analytics/firebase/cache_remote_config.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/remote_text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/window/clipboard.h"

namespace game {
namespace {

namespace fb = sdk::firebase;
using Lumatra::FirebaseManagerNS::CacheConfigValue;
using Lumatra::FirebaseManagerNS::CacheRemoteConfig;

constexpr double kFetchIntervalRelease = 12 * 3600.0;  // seconds

struct HelperState {
    engine::Handle<FirebaseRemoteConfigHelper> instance;
    std::vector<BoolHandler> onFetchComplete;  // never removed: the outcome comes once
    std::optional<bool> initSuccess;
};

HelperState& State() {
    return engine::PerRun<HelperState>();
}

void RaiseFetchComplete(bool success) {
    // A snapshot, so a callback may add others; they wait for a later raise, as any event's would.
    const std::vector<BoolHandler> snapshot = State().onFetchComplete;
    for (const BoolHandler& handler : snapshot)
        handler(nullptr, success);
}

// The fetch outcome, on the frame loop. `activation` is how the activation ended, or none when the fetch itself
// failed or a callback threw.
void CompleteFetch(std::optional<fb::TaskEnd> activation);

void HandleFetchError(const std::exception& error, const fb::FetchResult* serviceError) {
    engine::Log::Warning("{}", error.what());
    if (serviceError) {
        const std::string text =
            fmt::format("Firebase Error: code {}, {}", serviceError->errorCode, serviceError->message);
        engine::Log::Warning("{}", text);
        if (serviceError->errorCode == 1) {
            FirebaseManager::LogEvent("FirebaseRCH_Fetch_ErrorCode_1", "message", serviceError->message);
        } else {
            FirebaseManager::LogCrashlytics(text);
            FirebaseManager::LogException(error, true);
        }
    } else {
        FirebaseManager::LogException(error, true);
    }
    CompleteFetch(std::nullopt);
}

void CompleteFetch(std::optional<fb::TaskEnd> activation) {
    HelperState& state = State();
    // A faulted or cancelled activation applied nothing: it is a failure, so the getters keep to the cache and the
    // cache is left as it is.
    if (activation == fb::TaskEnd::Succeeded) {
        engine::Log::Info("Fetch async done");
        state.initSuccess = true;
        try {
            RaiseFetchComplete(true);
        } catch (const std::exception& error) {
            // As an awaited continuation that threw: every callback hears false as well, though the fetch stands.
            HandleFetchError(error, nullptr);
        }
        return;
    }
    engine::Log::Info(
        "Fetch async failed. Either because Firebase fetch failed or an exception was thrown in callbacks");
    if (!state.initSuccess.has_value()) state.initSuccess = false;
    RaiseFetchComplete(false);
}

void FetchDataAsync() {
    engine::Log::Info("Fetching data...");
    engine::PostQueue* frameLoop = &engine::Run::Current().Posts();
    const double interval = IsDevelopmentBuild() ? 0.0 : kFetchIntervalRelease;
    fb::RemoteConfig::DefaultInstance().Fetch(interval, [frameLoop](const fb::FetchResult& fetched) {
        frameLoop->Post([fetched] {
            if (fetched.end != fb::TaskEnd::Succeeded) {
                HandleFetchError(std::runtime_error(fetched.message), &fetched);
                return;
            }
            engine::PostQueue* loop = &engine::Run::Current().Posts();
            fb::RemoteConfig::DefaultInstance().Activate(
                [loop](fb::TaskEnd end) { loop->Post([end] { CompleteFetch(end); }); });
        });
    });
}

template <class T>
T ReadValue(const std::string& key, T defaultValue, bool logIntError) {
    if (FirebaseRemoteConfigHelper::HasInitialized(true)) {
        const std::string text = fb::RemoteConfig::DefaultInstance().GetValue(key);
        std::optional<T> value;
        if constexpr (std::is_same_v<T, int>) {
            if (auto whole = ParseInvariantInt64(text)) value = static_cast<int>(static_cast<std::uint32_t>(*whole));
        } else if constexpr (std::is_same_v<T, float>) {
            if (auto number = ParseInvariantDouble(text)) value = static_cast<float>(*number);
        } else if constexpr (std::is_same_v<T, bool>) {
            value = ParseRemoteBool(text);
        } else {
            value = text;
        }
        if (!value && logIntError)
            engine::Log::Error("Cant Get Remote Config Value For Key: " + key + " Return Default Value");
        return value.value_or(defaultValue);
    }
    FirebaseRemoteConfigHelper* helper = FirebaseRemoteConfigHelper::instance();
    if (helper && helper->_cacheConfig == CacheSetting::Yes) {
        if (const CacheConfigValue* cached = CacheRemoteConfig::GetConfig(key)) {
            try {
                if constexpr (std::is_same_v<T, int>) {
                    return static_cast<int>(static_cast<std::uint32_t>(cached->LongValue()));
                } else if constexpr (std::is_same_v<T, float>) {
                    return static_cast<float>(cached->DoubleValue());
                } else if constexpr (std::is_same_v<T, bool>) {
                    return cached->BooleanValue();
                } else {
                    return cached->StringValue();
                }
            } catch (const std::invalid_argument&) {
                return defaultValue;
            }
        }
    }
    return defaultValue;
}

// "abcd1234..." as "abcd…(32 characters)": enough to tell two installations apart in a log, not enough to use.
std::string MaskedToken(const std::string& token) {
    if (token.empty()) return "(none)";
    return token.substr(0, std::min<size_t>(4, token.size() / 4)) + "…(" + std::to_string(token.size()) +
           " characters)";
}

}  // namespace

void FirebaseRemoteConfigHelper::Describe(engine::Class<FirebaseRemoteConfigHelper>& type) {
    type.Field("firebaseInstanceId", &FirebaseRemoteConfigHelper::firebaseInstanceId)
        .Field("_cacheConfig", &FirebaseRemoteConfigHelper::_cacheConfig)
        .Field("showFirebaseInstanceId", &FirebaseRemoteConfigHelper::showFirebaseInstanceId);
}

void FirebaseRemoteConfigHelper::OnCreate() {
    HelperState& state = State();
    if (!state.instance) {
        state.instance = this;
    } else if (state.instance.Get() != this) {
        engine::Run::Current().GetWorld().Destroy(GetObject());
        return;
    }
    engine::Run::Current().GetWorld().DontDestroyOnLoad(GetObject());
    if (FirebaseManager::FirebaseReady()) {
        OnFirebaseReady(nullptr, true);
        return;
    }
    // Straight onto the readiness event, not through CheckWaitForReady: when readiness is already known to be
    // false, this never runs and the fetch outcome stays unknown. The callback holds the helper by handle, so a
    // late answer after the helper is gone does nothing.
    engine::Handle<FirebaseRemoteConfigHelper> self(this);
    FirebaseManager::AddReadyHandler([self](engine::Component* sender, bool ready) {
        if (FirebaseRemoteConfigHelper* helper = self.Get()) helper->OnFirebaseReady(sender, ready);
    });
}

void FirebaseRemoteConfigHelper::OnDestroy() {
    if (HelperState* state = engine::Run::Current().Statics().Find<HelperState>();
        state && state->instance.Get() == this)
        state->instance.Reset();
}

void FirebaseRemoteConfigHelper::OnFirebaseReady(engine::Component*, bool isReady) {
    if (isReady) {
        Init();
    } else {
        State().initSuccess = false;
    }
}

// The token, then the fetch. What the steps after the token need is copied first: the helper may be gone by the
// time the token comes, and the fetch goes on without it.
void FirebaseRemoteConfigHelper::Init() {
    engine::Handle<FirebaseRemoteConfigHelper> self(this);
    const bool showToken = showFirebaseInstanceId;
    const bool cache = _cacheConfig == CacheSetting::Yes;
    engine::PostQueue* frameLoop = &engine::Run::Current().Posts();
    const auto afterToken = [showToken, cache](std::optional<std::string> token) {
        if (IsDevelopmentBuild() && showToken) {
            if (token) engine::Clipboard::SetText(*token);
            engine::Log::Info("Firebase Installation ID: {}", MaskedToken(token.value_or("")));
        }
        if (!FirebaseManager::FirebaseReady()) return;
        engine::Log::Info("Firebase ready: {}", FirebaseManager::FirebaseReady());
        fb::RemoteConfig::DefaultInstance().SetDefaults({});
        if (cache) State().onFetchComplete.push_back(&CacheRemoteConfig::OnFetchRemoteConfig);
        FetchDataAsync();
    };
    if (!FirebaseManager::FirebaseReady()) {
        afterToken(std::nullopt);
        return;
    }
    fb::GetInstallationsToken(false, [frameLoop, self, afterToken](const fb::TokenResult& result) {
        // The service's thread: the token is written on the frame loop, into the helper only if it still lives.
        frameLoop->Post([self, afterToken, result] {
            std::optional<std::string> token;
            if (result.end == fb::TaskEnd::Succeeded) {
                if (FirebaseRemoteConfigHelper* helper = self.Get()) helper->firebaseInstanceId = result.token;
                engine::Log::Info("Firebase Installations auth token arrived");
                token = result.token;
            }
            afterToken(std::move(token));
        });
    });
}

FirebaseRemoteConfigHelper* FirebaseRemoteConfigHelper::instance() {
    HelperState& state = State();
    if (FirebaseRemoteConfigHelper* live = state.instance.Get()) return live;
    engine::Log::Warning("No FirebaseRemoteConfigHelper instance found, new instance will be created.");
    engine::Object& object = engine::Run::Current().GetWorld().CreateObject("FirebaseRemoteConfigHelper Temp");
    object.AddComponent<FirebaseRemoteConfigHelper>();
    return state.instance.Get();
}

bool FirebaseRemoteConfigHelper::HasInitialized(bool logError) {
    const bool done = State().initSuccess.value_or(false);
    if (!done && logError) engine::Log::Info("Firebase Remote has not initialized successfully.");
    return done;
}

int FirebaseRemoteConfigHelper::GetInt(const std::string& key, int defaultValue) {
    return ReadValue<int>(key, defaultValue, true);
}

float FirebaseRemoteConfigHelper::GetFloat(const std::string& key, float defaultValue) {
    return ReadValue<float>(key, defaultValue, false);
}

bool FirebaseRemoteConfigHelper::GetBool(const std::string& key, bool defaultValue) {
    return ReadValue<bool>(key, defaultValue, false);
}

std::string FirebaseRemoteConfigHelper::GetString(const std::string& key, const std::string& defaultValue) {
    return ReadValue<std::string>(key, defaultValue, false);
}

void FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(BoolHandler callback) {
    if (!callback) return;
    HelperState& state = State();
    if (state.initSuccess.has_value()) {
        callback(nullptr, HasInitialized(true));
        return;
    }
    state.onFetchComplete.push_back(std::move(callback));
}

sdk::firebase::RemoteConfig& FirebaseRemoteConfigHelper::GetFirebaseInstance() {
    return fb::RemoteConfig::DefaultInstance();
}

std::string FirebaseRemoteConfigHelper::GetFirebaseInstallationId() {
    HasInitialized(true);
    FirebaseRemoteConfigHelper* helper = State().instance.Get();
    return helper ? helper->firebaseInstanceId : std::string();
}

}  // namespace game
