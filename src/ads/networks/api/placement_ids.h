#pragma once

namespace game {

/// The placement names the game passes to the ads, each equal to its own name. The ads configuration
/// ("ads_placement_config_3") and the networks' unit-id assets list the same names.
struct PlacementIDs {
    static constexpr const char* Common_Native_Banner = "Common_Native_Banner";
    static constexpr const char* Common_Banner = "Common_Banner";
    static constexpr const char* Common_Inter = "Common_Inter";
    static constexpr const char* Inter_ChangePhase_Gameplay = "Inter_ChangePhase_Gameplay";
    static constexpr const char* Inter_Fake_Reward = "Inter_Fake_Reward";
    static constexpr const char* Splash_Inter = "Splash_Inter";
    static constexpr const char* App_Resume_Ad = "App_Resume_Ad";
    static constexpr const char* Splash_Open_Ad = "Splash_Open_Ad";
    static constexpr const char* Common_Reward = "Common_Reward";
    static constexpr const char* Item_Reward = "Item_Reward";
    static constexpr const char* Revive_Reward = "Revive_Reward";
    static constexpr const char* Shop_Reward = "Shop_Reward";
    static constexpr const char* Skin_Progress_Reward = "Skin_Progress_Reward";
    static constexpr const char* Skip_Reward = "Skip_Reward";
    static constexpr const char* XmasBooster_Reward = "XmasBooster_Reward";
};

}  // namespace game
