/*
 * Runs the launch sequence, from the first frame to the moment the game reports itself loaded.
 * Co_Start is the spine: it applies the theme and saved settings, waits for Firebase up to a
 * limit, initializes ads, fills the progress bar, prepares the asset catalogue, music and feature
 * switches, then opens gameplay or the home scene. Service callbacks report back through flags
 * that Co_Start polls between its steps. The object outlives the scene change it triggers, and
 * destroys itself once the game-loaded message has set its flag. Missing services are mostly
 * logged and passed over, so the launch goes on without them.
 */
#include "meta/startup/main_controller.h"

#include <fmt/format.h>

#include <vector>

#include "ads/core/manager/internet_reachability.h"
#include "ads/core/manager/trevik_ads_manager.h"
#include "ads/networks/api/ads_utils.h"
#include "ads/networks/bridges/native_ad_bridge.h"
#include "analytics/firebase/firebase_manager.h"
#include "analytics/firebase/firebase_remote_config_helper.h"
#include "analytics/metricbin/metricbin_wrapper.h"
#include "analytics/session/app_session.h"
#include "analytics/session/remove_config_generic.h"
#include "engine/content/data_asset.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/device/device_info.h"
#include "engine/gfx/graphics_info.h"
#include "engine/haptics/haptics.h"
#include "engine/registry/registry.h"
#include "engine/task/await_operation.h"
#include "engine/task/waits.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "foundation/assets/addressable_utils.h"
#include "foundation/bus/service_messages.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/config/config_sources.h"
#include "foundation/constants/const.h"
#include "foundation/debug/build_flags.h"
#include "foundation/debug/debug_overlay.h"
#include "foundation/util/enum_table.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"
#include "gameplay/stage/stage_config_so.h"
#include "level/session/gameplay_controller.h"
#include "meta/startup/loading_controller.h"
#include "presentation/audio/audio_control.h"
#include "presentation/screens/manager.h"
#include "presentation/screens/manager_object.h"
#include "presentation/theme/theme_engine.h"
#include "sdk/facebook.h"
#include "sdk/firebase.h"

namespace game {
namespace {

using Metricbin = TrevikGames::Tracking::MetricbinWrapper;

constexpr const char* kHomeScene = "Home";
constexpr const char* kSceneDefaultLabel = "SceneDefault";

// The caller chooses what a missing preference store means. Co_Start passes 0 for the theme, which
// is then skipped, and 1 for the choice of the first scene, which then counts as a first launch.
int StoredOpenCount(int fallback) {
    engine::Preferences* prefs = engine::Run::Current().Prefs();
    return prefs ? prefs->GetInt(AppSession::PREF_OPEN_COUNT, fallback) : fallback;
}

std::string ConnectionType() {
    using TrevikGames::TrevikAds::InternetReachability;
    using TrevikGames::TrevikAds::NetworkReachability;
    switch (InternetReachability::Current()) {
        case NetworkReachability::ViaCarrierDataNetwork:
            return "mobile";
        case NetworkReachability::ViaLocalAreaNetwork:
            return "wifi";
        case NetworkReachability::NotReachable:
            // Falls out to the shared return, which also covers a value outside the three cases.
            break;
    }
    return "no internet";
}

// "graphics_info", straight to the analytics service: it is sent whether or not readiness came out well.
void LogGraphicsInfo() {
    const engine::GraphicsInfo graphics = engine::ReadGraphicsInfo();
    const engine::DeviceInfo device = engine::ReadDeviceInfo(engine::Run::Current().Options().dataDir.string(), 96.0f);
    sdk::firebase::LogEvent("graphics_info",
                            {{"gpu_name", graphics.deviceName},
                             {"gpu_vendor", graphics.vendor},
                             {"graphics_api", graphics.api},
                             {"supports_compute", std::string(graphics.supportsCompute ? "true" : "false")},
                             {"vram_size", static_cast<std::int64_t>(graphics.memoryMegabytes)},
                             {"os", device.osName + " " + device.osVersion}});
}

}  // namespace

std::string LoadingPercentText(float value) {
    // The value is a fraction, rounded to whole percents: 0.456 gives "46%".
    return fmt::format("{}%", engine::RoundToInt(value * 100.0f));
}

void MainController::OnCreate() {
    // Co_Start goes on after it has asked for the next scene, so this object must survive the
    // change of scene. Its last line destroys it.
    engine::Run::Current().GetWorld().DontDestroyOnLoad(GetObject());
    // Subscribed before Co_Start runs, so the message cannot arrive unheard. The callback uses
    // this object directly, which is why the subscription is kept as a scoped one in a member.
    _gameLoaded = ServicesDispatch::Add<CallbackService>([this](CallbackService& message) {
                      if (message.name == GameplayService::GameLoadedEvent) _loadGameSuccess = true;
                  }).Scoped();
    Vx::View::Manager::SetSceneFadeDuration(0.0f);
    Vx::View::Manager::SetShieldColor({0.0f, 0.0f, 0.0f, 0.0f});
}

void MainController::OnStart() {
    // Co_Start uses members after its waits without testing a handle, so it depends on being owned
    // by this component.
    Co_Start().OwnedBy(engine::Handle<engine::Component>(this)).Forget();
}

engine::Task<> MainController::Co_Start() {
    // Asked before the session number is raised below, so the count is the one earlier launches
    // left. On a first launch the theme step is skipped.
    if (StoredOpenCount(0) > 0) ApplyTheme();
    const float fadeDuration = Vx::View::Manager::SceneFadeDuration();
    if (Vx::View::ManagerObject* framework = Vx::View::Manager::Object())
        if (engine::Camera* ui = framework->UICamera(); ui && _cam) _cam->AddOverlay(*ui);
    // Registered before the first scene load further down, so that the load can find it.
    Vx::View::Manager::RegisterLoadingSceneName(LoadingController::LOADING_SCENE_NAME);
    AppSession::IncreaseSessionNumber();
    // The engine's haptics need no start of their own: the saved switch below is all they take.
    AdsUtils::currentLevel() = User::StageId();
    // Comes before PlayStageMusic, so the music volume already follows the player's switch when a
    // track is started.
    ApplySavedSettings();

    sdk::facebook::Init([] {
        // The callback tests the state again because the end of the setup does not by itself mean
        // that it succeeded.
        if (sdk::facebook::IsInitialized()) sdk::facebook::ActivateApp();
    });

    // Both callbacks stay registered for the run: they reach this object by handle only.
    const engine::Handle<MainController> self(this);
    FirebaseManager::CheckWaitForReady([self](engine::Component*, bool isReady) { OnFirebaseReady(self, isReady); });
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([self](engine::Component*, bool success) {
        if (MainController* main = self.Get()) main->OnFirebaseRemoteConfigReady(success);
    });
    // Single precision on purpose: after 30 steps of 0.1 the counter is still a little above 0, so a service that
    // never answers costs 31 steps.
    float remaining = FirebaseWaitSeconds;
    // The wait ends early when both flags are true. An answer of "not ready" leaves its flag
    // false, so the loop then runs to its limit; either way the launch continues.
    while (remaining > 0.0f && (!_firebaseInitSuccess || !_firebaseRemoteConfigFetched)) {
        // Real time, so a changed game time scale does not stretch or stop the wait.
        co_await engine::DelayRealtime(0.1);
        ++_firebaseWaits;
        remaining -= 0.1f;
    }

    AdsUtils::Init();
    co_await Co_TweenBar(0.5f, 0.3f);

    if (TrevikGames::TrevikAds::TrevikAdsManager* ads = TrevikGames::TrevikAds::TrevikAdsManager::Instance()) {
        ads->Initialize([self](bool success) {
            // An optional, so that "no answer yet" differs from "failed". A failed setup stores
            // false, which still has a value and lets the wait below finish.
            if (MainController* main = self.Get()) main->_isAdsManagerInitalized = success;
        });
        co_await engine::WaitUntil([this] { return _isAdsManagerInitalized.has_value(); });
    } else {
        engine::Log::Error("[Main] There is no ads manager: the game goes on without ads");
    }
    if (NativeAdBridge::ShouldUse()) {
        AdsUtils::LoadNativeAd(NativeAdBridge::LayoutType::Compact);
        AdsUtils::LoadNativeAd(NativeAdBridge::LayoutType::Medium);
    }

    co_await Co_TweenBar(0.7f, 0.3f);
    co_await Co_TweenBar(1.0f, 0.7f);

    // Read after the Firebase wait, so a group fetched in that time is used; the default group is
    // the fallback.
    User::SetGroup(FirebaseRemoteConfigHelper::GetString("scenes_group", Const::DefaultGroup));
    // The catalogue comes first because the count by label looks assets up in it.
    co_await Co_InitCatalogue();
    // A failed count reads 0: the stage count stays what it was (30), so a win never wraps early.
    if (const int stages = co_await AddressableUtils::GetAssetCountByLabel(kSceneDefaultLabel); stages > 0)
        Const::SetMaxStageId(stages);
    PlayStageMusic();
    InitFeatureConfig();

    if (BuildFlags::IsDebugBuild()) {
        // By handle: asking for the instance would make a new manager once the run's own is gone.
        const engine::Handle<TrevikGames::TrevikAds::TrevikAdsManager> manager(
            TrevikGames::TrevikAds::TrevikAdsManager::Instance());
        AddDebugOverlayLine("Time between inter", [manager] {
            // The handle is resolved each time the line is drawn up, and a dash stands in when the
            // manager or its timer is absent. The remaining time is padded to five characters, so
            // 3.5 shows as 03.50.
            const auto* ads = manager.Get();
            const TrevikGames::Core::CooldownTimer* timer = ads ? ads->InterTimeCooldown() : nullptr;
            if (!timer) return std::string("-");
            return fmt::format(" {:05.2f}/{}", timer->Remaining(), engine::ShortestText(timer->Duration()));
        });
    }

    // A first launch goes straight into gameplay, later ones to the home scene. The origin is set
    // before LoadGameplay so that it is in place when the load begins.
    if (StoredOpenCount(1) == 1) {
        GameplayController::from() = "main";
        GameplayController::LoadGameplay();
    } else {
        Vx::View::Manager::Load(kHomeScene);
    }
    if (RequireInternet* guard = _requireInternet.Get()) {
        guard->Init();
    } else {
        engine::Log::Error("[Main] The offline guard is missing from the Main scene");
    }

    // Both routes meet here: after Home, too, this object stays until the game-loaded message has
    // come.
    co_await engine::WaitUntil([this] { return _loadGameSuccess; });
    // The shield was fully transparent during the launch; from here on it is black at 0.8 opacity.
    Vx::View::Manager::SetShieldColor({0.0f, 0.0f, 0.0f, 0.8f});
    Vx::View::Manager::SetSceneFadeDuration(fadeDuration);
    // Has to stay the last step, since it destroys the object that owns this coroutine.
    engine::Run::Current().GetWorld().Destroy(GetObject());
}

// Takes a handle instead of using this object, because the callback can come after the launch is
// over. The properties and events are sent even then, and also when isReady is false; just the
// flag needs the living object.
void MainController::OnFirebaseReady(engine::Handle<MainController> self, bool isReady) {
    const int stageId = User::StageId();
    Metricbin::SetUserProperties("current_level_display", std::to_string(User::StageDisplay()));
    Metricbin::SetUserProperties("current_level_id", std::to_string(stageId));
    if (std::shared_ptr<StageData> stage = StageConfig_SO::LoadStage(stageId)) {
        Metricbin::SetUserProperties("current_mode", std::string(EnumName(stage->Mode())));
    } else {
        engine::Log::Warning("[Main] Stage {} is not in the catalogue: no \"current_mode\" property", stageId);
    }
    Metricbin::SetUserProperties("win_streak_n", std::to_string(User::WinStreak()));
    Metricbin::SetUserProperties("lose_streak_n", std::to_string(User::LoseStreak()));
    Metricbin::SetUserProperties("connection_type", ConnectionType());
    FirebaseManager::LogEvent("Main_Show");
    FirebaseManager::LogScreenView(MAIN_SCENE_NAME, MAIN_SCENE_NAME);
    if (MainController* main = self.Get()) main->_firebaseInitSuccess = isReady;
    const int openCount = StoredOpenCount(1);
    FirebaseManager::LogEvent("Main_Session_Start", AppSession::PREF_OPEN_COUNT, openCount);
    // A count of 1 marks the first launch, so the hardware report is not repeated on later ones.
    // Without a preference store the fallback is 1 as well, and the report is sent.
    if (openCount == 1) LogGraphicsInfo();
}

void MainController::ApplyTheme() {
    using Ostrany::OstraFlexTheme::LoadThemeVariant;
    using Ostrany::OstraFlexTheme::ThemeEngine;
    // Before this run's fetch: the value comes from the cache of an earlier run, or is the default.
    const std::string themeId =
        RemoveConfigGeneric::GetValue<std::string>("theme_game_setting", "theme_id", _defaultTheme);
    auto variant = LoadThemeVariant(themeId);
    // An unknown theme id and an absent theme engine both end in a warning, and the theme in use
    // is left alone.
    if (!variant) {
        engine::Log::Warning("[Main] No theme \"{}\": the default one stays", themeId);
        return;
    }
    if (ThemeEngine* theme = ThemeEngine::Instance()) {
        theme->SetVariant(std::move(variant));
    } else {
        engine::Log::Warning("[Main] There is no theme engine to take the theme \"{}\"", themeId);
    }
}

// The switches of the settings screen, as the player left them: a launch plays no sound under a switch that
// shows off. Nothing is logged: the player changed nothing.
void MainController::ApplySavedSettings() {
    // The switches are stored as item amounts, and exactly 1 means on: 0 mutes the music, and so
    // would 2.
    AudioControl::SetBgmVolume(User::GetItemAmount(User::Bgm) == 1 ? 1.0f : 0.0f);
    AudioControl::SetSfxVolume(User::GetItemAmount(User::Sfx) == 1 ? 1.0f : 0.0f);
    engine::Haptics::SetEnabled(User::GetItemAmount(User::Haptic) == 1);
}

engine::Task<> MainController::Co_TweenBar(float end, float seconds) {
    const engine::Handle<MainController> self(this);
    // The tween starts from the slider's present value, so successive calls carry on where the
    // last one stopped: to 0.5, then 0.7, then 1.0. Without a slider it starts from 0 and still
    // takes its time, so the pace of the launch stays the same.
    engine::Tween tween = engine::TweenTo(
                              [self] {
                                  const MainController* main = self.Get();
                                  const engine::Slider* slider = main ? main->_loadingSlider.Get() : nullptr;
                                  return slider ? slider->Value() : 0.0f;
                              },
                              [self](float value) {
                                  if (MainController* main = self.Get()) main->SetBar(value);
                              },
                              end, seconds)
                              .SetTarget(engine::Handle<engine::Component>(this));
    co_await tween.Completion();
}

void MainController::SetBar(float value) {
    // Slider and label are tested separately, so either can be absent while the other keeps
    // moving.
    if (engine::Slider* slider = _loadingSlider.Get()) slider->SetValue(value);
    if (engine::Text* label = _percentLoading.Get()) label->SetText(LoadingPercentText(value));
}

engine::Task<> MainController::Co_InitCatalogue() {
    engine::Run& run = engine::Run::Current();
    // Returns without waiting if the catalogue is already set up, so it is not initialized twice.
    if (run.Catalogue().Initialized()) co_return;
    engine::AssetOp op = run.Catalogue().Initialize((run.Options().assetDir / "catalogue.json").string());
    co_await engine::Await(op);
    // A failure is logged and not passed on: Co_Start continues and keeps its present stage count
    // if the count by label then reads 0.
    if (!op->Succeeded()) engine::Log::Error("[Main] The asset catalogue did not load: {}", op->Error());
}

void MainController::PlayStageMusic() {
    AudioControl* audio = AudioControl::Instance();
    if (!audio) return;
    if (std::shared_ptr<StageData> stage = StageConfig_SO::LoadStage(User::StageId())) {
        switch (stage->Mode()) {
            case E_Mode::Hide:
                audio->PlayBgm("BGM phase 2", 0.3f, 1.0f, 0.0f, AudioControl::GroupDefaultBgm);
                break;
            case E_Mode::Hunter:
                audio->PlayBgm("BGM phase 2_old", 0.3f, 1.0f, 0.0f, AudioControl::GroupDefaultBgm);
                break;
            // Collect starts no track here.
            case E_Mode::Collect:
                break;
        }
    } else {
        engine::Log::Warning("[Main] Stage {} is not in the catalogue: no music is readied", User::StageId());
    }
    // Reached on each path past the audio test, also for Collect and for a missing stage, so the
    // launch itself stays quiet and a started track waits paused.
    audio->TogglePauseBgm(true);
}

void MainController::InitFeatureConfig() {
    auto fallback = engine::LoadDataAsset<TrevikGames::Core::FallbackSource>("resources/Update_0102xx");
    if (!fallback) {
        engine::Log::Error("[Main] The feature switches' fallback is missing: every switch reads off");
        return;
    }
    // The loaded source is handed over by move, so it must not be used here afterwards. When it is
    // missing, the early return above leaves the configuration without this source.
    GameConfig::InitConfig(Const::Update_0102xx, std::move(fallback));
}

// The registered names need not match the members: "loadingSlider" stands for _loadingSlider and
// "requireInternet" for _requireInternet. Bringing them into line with the C++ names would change
// what the registry looks for.
void MainController::Describe(engine::Class<MainController>& type) {
    type.Field("loadingSlider", &MainController::_loadingSlider)
        .Field("_cam", &MainController::_cam)
        .Field("_percentLoading", &MainController::_percentLoading)
        .Field("requireInternet", &MainController::_requireInternet)
        .Field("_defaultTheme", &MainController::_defaultTheme);
}

}  // namespace game
