#pragma once

#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/registry/ordered_map.h"
#include "engine/task/task.h"

namespace engine {
class SkeletonAnimation;
class SkeletonGraphic;
class SkeletonPlayer;
}  // namespace engine

namespace game {

/// One played level's record, keyed by its displayed level number. The level session changes it in place while
/// the level runs (it is shared, not copied).
struct StageSave {
    int tryAttemp = 0;  // +1 at each level start and each revive
    int revive = 0;
    bool skip = false;
    engine::OrderedMap<std::string, std::string> extras;  // per-level texts of other features ("XmasChar")

    /// One more try: a level start or a revive. A count that has reached the top of an int stays there (a stored
    /// profile may hold any 32-bit count).
    void CountTry();
    /// One more revive, and with it one more try; saturating as above.
    void CountRevive();
};

/// The saved profile, written in this member order.
struct UserData {
    int stageId = 0;  // 1 to Const::MaxStageId() in a profile that was ever made by the game
    int newGame = 0;  // completed play-throughs
    std::string group;
    int versionCode = 0;  // profile format; profiles from before it read 0
    engine::OrderedMap<std::string, int> ownItems;
    engine::OrderedMap<int, std::shared_ptr<StageSave>> stageSaves;

    /// A first run's profile: stage 1, group "default", version 1, settings on, "Cyan" owned and equipped.
    static UserData NewProfile();
    /// Indented JSON, two blanks a level.
    std::string ToJson() const;
    /// False (and `error` set) when the text is not a profile; absent members keep the defaults above, null maps
    /// read as empty.
    static bool FromJson(const std::string& json, UserData& data, std::string& error);
};

/// The player's profile for the run: read from the stored preference "USER_DATA" the first time any member is used,
/// written back only by Save(). Items are the game's general store of named integers; an absent one reads 0.
/// A stored profile that cannot be read is logged and kept beside the preferences as "USER_DATA.unreadable.json".
/// The profile of the previous copy of the preferences takes its place, saved at once, when it can be read; else
/// a new profile that is not stored until the next Save(). Main thread only.
class User {
public:
    static constexpr const char* USER_DATA = "USER_DATA";
    static constexpr const char* Bgm = "Bgm";
    static constexpr const char* Sfx = "Sfx";
    static constexpr const char* Haptic = "Haptic";
    static constexpr const char* UnreadableFile = "USER_DATA.unreadable.json";

    static UserData& Data();

    // Writing these does not save.
    static int StageId();
    static void SetStageId(int stageId);
    static int NewGame();
    static void SetNewGame(int newGame);
    static const std::string& Group();
    static void SetGroup(std::string group);
    /// stageId + newGame * Const::MaxStageId().
    static int StageDisplay();

    /// Reads the profile now when it has not been read in this run.
    static void Load();
    static void Save();

    static void AddItem(const std::string& id, int amount);
    static void SetItem(const std::string& id, int amount);
    static int GetItemAmount(const std::string& id);
    /// Present and above 0.
    static bool OwnItem(const std::string& id);

    /// The record of that displayed level, made empty and stored when missing.
    static std::shared_ptr<StageSave> FindStageSaveByStageDisplay(int stageDisplay);
    static void SetStageSave(int stageId, std::shared_ptr<StageSave> save);
    static std::shared_ptr<StageSave> GetStageSave(int stageId);

    /// Levels won at the first try in a row, counted down from the highest recorded level and including the last
    /// retried one; 0 when the current level already has a record.
    static int WinStreak();
    /// The current level's tries minus 1 (not below 0); 0 without a record.
    static int LoseStreak();
    /// The Christmas trial is offered: "santa_skin" on, not accepted yet, displayed level 3 or 4.
    static bool ShowSantaTrial();

    /// Puts the equipped skin's skeleton data into the figure. Nothing when the skin or its data is not found.
    static engine::Task<> UpdateSkeleton(engine::Handle<engine::SkeletonAnimation> skeleton);
    static engine::Task<> UpdateSkeletonGraphic(engine::Handle<engine::SkeletonGraphic> skeleton);
    /// Plays `anim` looping on track 0, wears the skin of the same name, and puts the slots in the set-up pose.
    static void UpdateSkinAndAnim(engine::SkeletonPlayer& skeleton, const std::string& anim);
    /// "12a" gives 12 and group "a"; "12" gives 12 and "default"; anything else 0 and "default".
    static int StageAndGroup(const std::string& stageId, std::string& group);
};

}  // namespace game
