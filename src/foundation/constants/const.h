#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

/// The engine layers the game names, by number. The layer numbers are this project's choice; the collision table
/// and the masks below are built from them.
struct GameLayers {
    static constexpr int Default = 0;
    static constexpr int Player = 8;
    static constexpr int Enemy = 9;
    static constexpr int Wall = 10;
    static constexpr int LevelBound = 11;
    static constexpr int RaycastOnly = 12;
    /// The number of a named layer, -1 for an unknown name.
    static int NameToLayer(std::string_view name);
};

/// The game's shared keys, ids and layer numbers.
class Const {
public:
    static constexpr int BUILD_VERSION_CODE = 1;
    static constexpr const char* PREF_OPEN_COUNT = "OPEN_COUNT";
    /// Highest stage id: 30 until start-up counts the stage scenes (a count of 0 leaves it alone). Per run.
    static int MaxStageId();
    static void SetMaxStageId(int value);
    static constexpr const char* FbParams_StageId = "stage_id";
    static constexpr const char* FbParams_SkinId = "skin_id";
    static constexpr const char* FbParams_PlayTimeSec = "play_time_sec";
    static constexpr const char* FbParams_Count = "count";
    static constexpr const char* FbParams_FirstWinRate = "first_win_rate";
    static constexpr const char* DefaultGroup = "default";
    static constexpr const char* HalloweenTheme = "halloween";
    static constexpr const char* XmasTheme = "xmas";
    static constexpr int32_t WallMask = 1 << GameLayers::Wall;
    static constexpr int32_t RaycastOnlyMask = 1 << GameLayers::RaycastOnly;
    static constexpr int PlayerLayer = GameLayers::Player;
    static constexpr int EnemyLayer = GameLayers::Enemy;
    static constexpr int LevelBoundLayer = GameLayers::LevelBound;
    static constexpr int WallLayer = GameLayers::Wall;
    static constexpr const char* Update_0102xx = "Update_1.2.x";
    static constexpr int MaxSkinPiece = 4;
    static constexpr const char* SkinPiece = "skin_piece";
    static constexpr const char* SkinIndex = "skin_index";
    static constexpr int MaxMetaSkin = 5;
    static constexpr std::array<const char*, 4> CharsCollect = {"x", "m", "a", "s"};
    static constexpr const char* AcceptSatanTrial = "AcceptSatanTrial";
    static constexpr const char* SatanTrialTicker = "SatanTrial";
    static constexpr const char* WingAndBoostLv7 = "WingAndBoostLv7";
    static constexpr const char* BoosterPackLv7 = "booster_pack_lv7";
    static constexpr const char* SantaSkin = "santa_skin";
    static constexpr const char* Collect_Xmas = "collect_xmas";
    static constexpr const char* EndCollectXmas = "end_collect_xmas";
    static constexpr const char* StageSaveCharCollectKey = "XmasChar";
    static constexpr const char* XmasHasNewChar = "XmasHasNewChar";
    static constexpr const char* EndSatanTrial = "EndtSatanTrial";  // the stored key is spelt so
    static constexpr const char* ShowPopNotiCollectXmas = "ShowPopNotiCollectXmas";
    static constexpr int SantaSkinId = 237279401;

    /// The profile key of one collected Christmas letter: "x" gives "x_xmas".
    static std::string CharCollectKey(const std::string& c) { return c + "_xmas"; }
    /// The store's listing page of this app: the listing base followed by the application id, both settings.
    static std::string PLAY_STORE_URL();
    static void SetStoreListing(std::string listingBase, std::string applicationId);
    /// This app's identifier in the store (a setting).
    static std::string ApplicationId();
    /// The maker's privacy-policy page (a setting).
    static std::string PRIVACY_POLICY_URL();
    static void SetPrivacyPolicyUrl(std::string url);
    /// The resource path of a stage scene: "scenes/{group}/Stage_{numId}".
    static std::string ScenePath(int numId, const std::string& group);
};

/// Remote-configuration key names.
struct RemoteConfigKey {
    static constexpr const char* TIME_BETWEEN_INTER_SEC = "time_between_inter_sec";
    static constexpr const char* show_ad_stage_played = "show_ad_stage_played";
    static constexpr const char* require_internet = "require_internet";
    static constexpr const char* show_policy_on_start = "show_policy_on_start";
};

}  // namespace game
