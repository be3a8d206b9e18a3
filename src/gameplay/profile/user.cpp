/*
 * Keeps the player's profile in memory, reads it from the stored preferences on first use and
 * writes it back as JSON. Accessors go through User::Data(), which loads on demand, so callers
 * need no set-up call. Changes stay in memory until User::Save() is called. Text that cannot be
 * read is put aside in a file, and the previous copy of the preferences is tried before a new
 * profile is started. The streaks, the displayed stage and the equipped skin are worked out from
 * the same profile data.
 */
#include "gameplay/profile/user.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/text/json.h"
#include "foundation/constants/const.h"
#include "foundation/constants/json_write_settings.h"
#include "gameplay/skins/game_config.h"
#include "gameplay/skins/skin_info_so.h"

namespace game {

namespace {

struct ProfileState {
    // Set by User::Load(); before that, data is just a default-constructed profile, so reads go
    // through User::Data() and not through State().
    bool loaded = false;
    UserData data;
};

ProfileState& State() {
    return engine::PerRun<ProfileState>();
}

// Stops at the largest int, 2147483647, because adding one there would be signed overflow, which
// is undefined.
int PlusOne(int count) {
    return count < std::numeric_limits<int>::max() ? count + 1 : count;
}

// Thrown inside FromJson only, to leave the reading at the first member of the wrong kind.
struct BadMember {
    std::string what;
};

// A whole number an int holds: a wider one would silently read as another number.
bool IsInt(const engine::Json& value) {
    // Unsigned values are tested first, since one above the 64-bit signed range could not be read
    // as int64_t below. 3000000000 is refused here, and 1.0 is refused by the next test because it
    // is stored as a floating-point number.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t{INT32_MAX};
    if (!value.is_number_integer()) return false;
    const auto wide = value.get<std::int64_t>();
    return wide >= INT32_MIN && wide <= INT32_MAX;
}

// Only an absent member gives the fallback; one that is present but null, fractional or too wide
// throws BadMember.
int ReadInt(const engine::Json& object, const char* member, int fallback) {
    const auto found = object.find(member);
    if (found == object.end()) return fallback;
    if (!IsInt(*found)) throw BadMember{std::string("\"") + member + "\" is not a whole number of 32 bits"};
    return found->get<int>();
}

bool ReadBool(const engine::Json& object, const char* member) {
    const auto found = object.find(member);
    if (found == object.end()) return false;
    if (!found->is_boolean()) throw BadMember{std::string("\"") + member + "\" is not true or false"};
    return found->get<bool>();
}

// An absent or null map reads as empty.
const engine::Json* ReadMap(const engine::Json& object, const char* member) {
    const auto found = object.find(member);
    if (found == object.end() || found->is_null()) return nullptr;
    if (!found->is_object()) throw BadMember{std::string("\"") + member + "\" is not an object"};
    // Points into the given object, so the result must not outlive it.
    return &*found;
}

int SkinIdOf(const char* name) {
    const auto skin = SkinInfo_SO::FindInfoByName(name);
    return skin ? skin->SkinId() : 0;
}

// Prefers the run's data folder option, then the folder of the preferences file. An empty path
// means there is nowhere to write, and KeepUnreadable() then gives up quietly.
std::filesystem::path DataFolder() {
    engine::Run& run = engine::Run::Current();
    if (!run.Options().dataDir.empty()) return run.Options().dataDir;
    if (engine::Preferences* prefs = run.Prefs()) return std::filesystem::path(prefs->FilePath()).parent_path();
    return {};
}

// Keeps what could not be read, so that a player's progress can still be recovered by hand.
void KeepUnreadable(const std::string& text) {
    const std::filesystem::path folder = DataFolder();
    if (folder.empty()) return;
    std::error_code error;
    // The error code keeps this call from throwing on a file system error. If the folder cannot be
    // made, opening the file fails too and the error is logged below.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / User::UnreadableFile;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (out) {
        engine::Log::Warning("[User] The unreadable profile is kept in {}", file.string());
    } else {
        engine::Log::Error("[User] Cannot keep the unreadable profile in {}", file.string());
    }
}

}  // namespace

UserData UserData::NewProfile() {
    UserData data;
    data.stageId = 1;
    data.newGame = 0;
    data.group = Const::DefaultGroup;
    // Starts past version 0, the value Load() takes as a sign that the profile needs migrating.
    data.versionCode = 1;
    data.ownItems.Set(User::Bgm, 1);
    data.ownItems.Set(User::Sfx, 1);
    data.ownItems.Set(User::Haptic, 1);
    if (auto cyan = SkinInfo_SO::FindInfoByName(SkinInfo_SO::DefaultSkin)) {
        data.ownItems.Set(SkinInfo_SO::EquipSkinKey, cyan->SkinId());
    } else {
        engine::Log::Warning("[User] The starting skin \"{}\" is missing: nothing is equipped",
                             SkinInfo_SO::DefaultSkin);
    }
    // Ownership is an item of its own, named after the skin plus "_own", and it is granted even
    // when the skin's info was not found above.
    data.ownItems.Set(std::string(SkinInfo_SO::DefaultSkin) + "_own", 1);
    return data;
}

void StageSave::CountTry() {
    tryAttemp = PlusOne(tryAttemp);
}

// A revive counts as another try as well: 1 try and 0 revives become 2 and 1. Both streaks look at
// the tries, so a revive affects them too.
void StageSave::CountRevive() {
    CountTry();
    revive = PlusOne(revive);
}

std::string UserData::ToJson() const {
    engine::Json json = engine::Json::object();
    json["stageId"] = stageId;
    json["newGame"] = newGame;
    json["group"] = group;
    json["versionCode"] = versionCode;
    json["ownItems"] = engine::Json::object();
    for (const auto& [key, amount] : ownItems)
        json["ownItems"][key] = amount;
    json["stageSaves"] = engine::Json::object();
    for (const auto& [level, save] : stageSaves) {
        // An empty entry is left out and will therefore be absent after the next load.
        if (!save) continue;
        engine::Json record = engine::Json::object();
        record["tryAttemp"] = save->tryAttemp;
        record["revive"] = save->revive;
        record["skip"] = save->skip;
        record["extras"] = engine::Json::object();
        for (const auto& [key, text] : save->extras)
            record["extras"][key] = text;
        // JSON object keys are text, so the level is written in decimal; FromJson() turns it back
        // into a number.
        json["stageSaves"][std::to_string(level)] = std::move(record);
    }
    return VectorSerializeSetting::Write(std::move(json), 2);
}

// Returns false with a reason in `error` when the text is not valid JSON or a member has the wrong
// kind; `data` is then a default-constructed profile. Missing members are accepted and keep their
// defaults, and unknown ones at the top level are ignored.
bool UserData::FromJson(const std::string& json, UserData& data, std::string& error) {
    data = UserData{};
    engine::Json root;
    if (!engine::ParseJson(json, root, error)) return false;
    if (!root.is_object()) {
        error = "the profile is not a JSON object";
        return false;
    }
    try {
        data.stageId = ReadInt(root, "stageId", 0);
        data.newGame = ReadInt(root, "newGame", 0);
        if (const auto group = root.find("group"); group != root.end() && !group->is_null()) {
            if (!group->is_string()) throw BadMember{"\"group\" is not a text"};
            data.group = group->get<std::string>();
        }
        // A profile without this member reads as version 0, which makes Load() migrate it.
        data.versionCode = ReadInt(root, "versionCode", 0);
        if (const engine::Json* items = ReadMap(root, "ownItems")) {
            for (const auto& [key, amount] : items->items()) {
                if (!IsInt(amount)) throw BadMember{"item \"" + key + "\" is not a whole number of 32 bits"};
                data.ownItems.Set(key, amount.get<int>());
            }
        }
        if (const engine::Json* saves = ReadMap(root, "stageSaves")) {
            for (const auto& [key, record] : saves->items()) {
                int level = 0;
                const auto [end, bad] = std::from_chars(key.data(), key.data() + key.size(), level);
                // The whole key must be a number that fits an int: "12" gives 12, while "12a"
                // stops at the "a", an empty key has no digits, and both are refused.
                if (bad != std::errc() || end != key.data() + key.size())
                    throw BadMember{"stage save \"" + key + "\" is not keyed by a level number"};
                auto save = std::make_shared<StageSave>();
                // A null record still makes an entry, with a default StageSave.
                if (!record.is_null()) {
                    if (!record.is_object()) throw BadMember{"stage save \"" + key + "\" is not an object"};
                    save->tryAttemp = ReadInt(record, "tryAttemp", 0);
                    save->revive = ReadInt(record, "revive", 0);
                    save->skip = ReadBool(record, "skip");
                    if (const engine::Json* extras = ReadMap(record, "extras")) {
                        for (const auto& [name, text] : extras->items()) {
                            if (!text.is_string()) throw BadMember{"extra \"" + name + "\" is not a text"};
                            save->extras.Set(name, text.get<std::string>());
                        }
                    }
                }
                data.stageSaves.Set(level, std::move(save));
            }
        }
    } catch (const BadMember& bad) {
        // Drops the members read before the bad one, so that a caller does not go on with half a
        // profile.
        data = UserData{};
        error = bad.what;
        return false;
    }
    return true;
}

// The reference is to the live profile: writing through it changes what later calls see, but
// nothing is stored until Save().
UserData& User::Data() {
    Load();
    return State().data;
}

int User::StageId() {
    return Data().stageId;
}
void User::SetStageId(int stageId) {
    Data().stageId = stageId;
}
int User::NewGame() {
    return Data().newGame;
}
void User::SetNewGame(int newGame) {
    Data().newGame = newGame;
}
const std::string& User::Group() {
    return Data().group;
}
void User::SetGroup(std::string group) {
    Data().group = std::move(group);
}
// Numbers stages on across replays: if MaxStageId() were 100, stage 5 in the second replay
// (newGame 2) would show as 5 + 2 * 100 = 205.
int User::StageDisplay() {
    const UserData& data = Data();
    // Wide, then held to an int: a stored profile may carry any counts.
    const std::int64_t display = std::int64_t{data.stageId} + std::int64_t{data.newGame} * Const::MaxStageId();
    return static_cast<int>(std::clamp<std::int64_t>(display, INT32_MIN, INT32_MAX));
}

void User::Load() {
    ProfileState& state = State();
    if (state.loaded) return;
    state.loaded = true;  // first, so that the migration's Save() does not load again

    engine::Preferences* prefs = engine::Run::Current().Prefs();
    const std::string json = prefs ? prefs->GetString(USER_DATA, "") : std::string();
    // Covers both a first start and a run without preferences. The new profile is not written
    // here; that waits for the next Save().
    if (json.empty()) {
        state.data = UserData::NewProfile();
        return;
    }
    std::string error;
    bool save = false;
    if (!UserData::FromJson(json, state.data, error)) {
        // Done before the fallback is tried, so the bad text is kept whichever way the recovery
        // goes.
        KeepUnreadable(json);
        // The previous copy of the preferences may still hold a good one; saved at once, since the next write of
        // the preferences replaces that copy.
        const std::string previous = prefs->PreviousString(USER_DATA, "");
        std::string previousError;
        // A copy equal to the text that just failed would fail the same way, so it is not parsed
        // again. FromJson() clears the data first, so nothing of the failed reading is left in it.
        if (previous.empty() || previous == json || !UserData::FromJson(previous, state.data, previousError)) {
            engine::Log::Error("[User] The stored profile cannot be read ({}); starting a new one", error);
            state.data = UserData::NewProfile();
            return;
        }
        engine::Log::Error("[User] The stored profile cannot be read ({}); going on from the previous copy", error);
        save = true;
    }
    UserData& data = state.data;
    if (data.versionCode == 0) {
        data.versionCode = 1;
        // A skin that is already equipped is kept. In that case the new version number alone does
        // not cause a save and is stored with the next one.
        if (!data.ownItems.Contains(SkinInfo_SO::EquipSkinKey)) {
            data.ownItems.Set(SkinInfo_SO::EquipSkinKey, SkinIdOf(SkinInfo_SO::DefaultSkin));
            save = true;
        }
    }
    if (save) Save();
}

void User::Save() {
    const std::string json = Data().ToJson();
    engine::Preferences* prefs = engine::Run::Current().Prefs();
    if (!prefs) {
        engine::Log::Warning("[User] No stored preferences in this run: the profile is not saved");
        return;
    }
    prefs->SetString(USER_DATA, json);
}

// A missing item counts as 0, and a negative amount takes away: 3 plus -1 leaves 2. The result is
// not held at 0.
void User::AddItem(const std::string& id, int amount) {
    auto& items = Data().ownItems;
    const int* current = items.Find(id);
    items.Set(id, (current ? *current : 0) + amount);
}

void User::SetItem(const std::string& id, int amount) {
    Data().ownItems.Set(id, amount);
}

int User::GetItemAmount(const std::string& id) {
    const int* amount = Data().ownItems.Find(id);
    return amount ? *amount : 0;
}

// An entry with an amount of 0 or less exists but is not owned.
bool User::OwnItem(const std::string& id) {
    const int* amount = Data().ownItems.Find(id);
    return amount && *amount > 0;
}

// Creates and stores an empty save when there is none, so a mere lookup changes the profile. For
// the current displayed stage this also brings WinStreak() to 0; use GetStageSave() to look
// without adding.
std::shared_ptr<StageSave> User::FindStageSaveByStageDisplay(int stageDisplay) {
    auto& saves = Data().stageSaves;
    if (auto* found = saves.Find(stageDisplay); found && *found) return *found;
    auto save = std::make_shared<StageSave>();
    saves.Set(stageDisplay, save);
    return save;
}

void User::SetStageSave(int stageId, std::shared_ptr<StageSave> save) {
    Data().stageSaves.Set(stageId, std::move(save));
}

std::shared_ptr<StageSave> User::GetStageSave(int stageId) {
    const auto* found = Data().stageSaves.Find(stageId);
    // Null stands for both a missing entry and an entry holding no save.
    return found ? *found : nullptr;
}

int User::WinStreak() {
    const auto& saves = Data().stageSaves;
    // A save for the stage now displayed means it has already been entered, which ends the streak.
    if (saves.Empty() || saves.Contains(StageDisplay())) return 0;
    int highest = 0;
    bool any = false;
    for (const auto& [level, save] : saves) {
        highest = any ? std::max(highest, level) : level;
        any = true;
    }
    if (highest < 1) return 0;
    int count = 0;
    // Walks down from the highest saved level, at most to level 1, and stops at a gap. A level
    // that took several tries is still counted and then ends the walk: with tries 1, 3, 1, 1 on
    // levels 1 to 4, it counts 4, 3 and 2 and returns 3.
    for (int level = highest; count < highest; --level) {
        const auto* save = saves.Find(level);
        if (!save || !*save) break;
        ++count;
        if ((*save)->tryAttemp > 1) break;
    }
    return count;
}

// The first try is not a loss: 4 tries give 3. It reads through GetStageSave(), which adds no
// entry and so leaves the win streak alone.
int User::LoseStreak() {
    const auto save = GetStageSave(StageDisplay());
    return save && save->tryAttemp > 1 ? save->tryAttemp - 1 : 0;
}

bool User::ShowSantaTrial() {
    bool on = false;
    // The switch must be both found and on; `on` is tested second because TryResolve() fills it.
    if (!GameConfig::TryResolve(Const::Update_0102xx, Const::SantaSkin, on) || !on) return false;
    if (OwnItem(Const::AcceptSatanTrial)) return false;
    const int display = StageDisplay();
    return display == 3 || display == 4;
}

namespace {
std::shared_ptr<SkinInfo_SO> EquippedSkin() {
    // With no equipped item the amount reads as 0, so the lookup is made with id 0.
    return SkinInfo_SO::FindInfoById(User::GetItemAmount(SkinInfo_SO::EquipSkinKey));
}
}  // namespace

engine::Task<> User::UpdateSkeleton(engine::Handle<engine::SkeletonAnimation> skeleton) {
    const auto skin = EquippedSkin();
    if (!skin) co_return;
    std::shared_ptr<engine::SkeletonData> data = co_await skin->GetSkeletonAsset();
    // The skeleton may be destroyed while the asset loads, so the handle is resolved after the
    // wait and not before. Missing data leaves the old skeleton data in place.
    if (engine::SkeletonAnimation* target = skeleton.Get(); target && data) target->SetData(data);
}

engine::Task<> User::UpdateSkeletonGraphic(engine::Handle<engine::SkeletonGraphic> skeleton) {
    const auto skin = EquippedSkin();
    if (!skin) co_return;
    std::shared_ptr<engine::SkeletonData> data = co_await skin->GetSkeletonAsset();
    if (engine::SkeletonGraphic* target = skeleton.Get(); target && data) target->SetData(data);
}

// One name picks both the looping animation and the skin. The slots are reset last, once the new
// skin is set.
void User::UpdateSkinAndAnim(engine::SkeletonPlayer& skeleton, const std::string& anim) {
    skeleton.Play(anim, true, 0);
    skeleton.SetSkin(anim);
    if (engine::Skeleton* figure = skeleton.GetSkeleton()) figure->SetSlotsToSetupPose();
}

// Splits a stage id into its number and an optional one-character group: "12" gives 12 and the
// default group, "12B" gives 12 and "B". Anything else, such as "B", "12BC" or an empty id, gives
// 0 with the default group.
int User::StageAndGroup(const std::string& stageId, std::string& group) {
    group = Const::DefaultGroup;
    int number = 0;
    const char* begin = stageId.data();
    const char* end = begin + stageId.size();
    if (auto [at, error] = std::from_chars(begin, end, number); error == std::errc() && at == end) return number;
    // Must come before the second reading: for an empty id, end - 1 would lie before the start of
    // the text.
    if (stageId.size() < 2) return 0;
    if (auto [at, error] = std::from_chars(begin, end - 1, number); error == std::errc() && at == end - 1) {
        group = stageId.substr(stageId.size() - 1);
        return number;
    }
    return 0;
}

}  // namespace game
