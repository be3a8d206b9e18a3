#pragma once

// Configuration key names of the ads domain "AdsConfig".

namespace game::TrevikGames::TrevikAds {

struct TrevikConst {
    static constexpr const char* ADS_CONFIG_DOMAIN = "AdsConfig";
    static constexpr const char* ADS_PLACEMENT_CONFIG = "ads_placement_config_3";               // AdDataConfig array
    static constexpr const char* TIME_BETWEEN_INTER_SEC = "time_between_inter_sec";             // float s, default 30
    static constexpr const char* APP_RESUME_COOLDOWN = "app_resume_cooldown";                   // float s, default 5
    static constexpr const char* APP_RESUME_AD = "app_resume_ad";                               // placement id
    static constexpr const char* SESSION_BEFORE_FIRST_OPEN_AD = "session_before_first_openAd";  // int
    static constexpr const char* SPLASH_OPEN_AD = "splash_open_ad";                             // placement id
    static constexpr const char* SPLASH_INTER_AD = "splash_inter_ad";                           // placement id
    static constexpr const char* SHOW_AD_STAGE_PLAYED = "show_ad_stage_played";                 // int
    // Named, but nothing resolves them.
    static constexpr const char* AD_TIME_OUT = "ad_time_out";
    static constexpr const char* USE_DEFAULT_TRACKING = "use_default_tracking";
    static constexpr const char* SHOW_SUCCESS = "show_success";
    /// Read by the connectivity guard as a plain remote value, not through the ads resolver.
    static constexpr const char* REQUIRE_INTERNET = "require_internet";
};

}  // namespace game::TrevikGames::TrevikAds
