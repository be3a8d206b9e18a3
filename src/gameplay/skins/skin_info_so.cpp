/*
 * Finds skin assets by name, id or stage and decides whether a skin is still locked. The lock
 * tests combine the asset's own requirements with item counts in the player's profile, whose keys
 * are built from the skin's name, and with the skin-piece switch. Nothing here writes to the
 * profile. Free-form extras are kept as JSON text and parsed anew at each request.
 */
#include "gameplay/skins/skin_info_so.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/content/resource_path.h"
#include "engine/text/format.h"
#include "engine/text/json.h"
#include "foundation/assets/addressable_utils.h"
#include "gameplay/profile/user.h"
#include "gameplay/skins/game_config.h"

namespace game {

void IntRange::Describe(engine::Class<IntRange>& type) {
    type.Field("x", &IntRange::x).Field("y", &IntRange::y);
}

// `_name` is left out on purpose of this list: it stays empty unless SetName is called, and Name()
// then falls back to the resource name.
void SkinInfo_SO::Describe(engine::Class<SkinInfo_SO>& type) {
    type.Field("_nameDisplay", &SkinInfo_SO::_nameDisplay)
        .Field("_skinId", &SkinInfo_SO::_skinId)
        .Field("_story", &SkinInfo_SO::_story)
        .Field("_skeletonPath", &SkinInfo_SO::_skeletonPath)
        .Field("_adsRequire", &SkinInfo_SO::_adsRequire)
        .Field("_stageRequire", &SkinInfo_SO::_stageRequire)
        .Field("_lockEvent", &SkinInfo_SO::_lockEvent)
        .Field("_progressAva", &SkinInfo_SO::_progressAva)
        .Field("_progressShadow", &SkinInfo_SO::_progressShadow)
        .Field("_hunterLose", &SkinInfo_SO::_hunterLose)
        .Field("_hideLose", &SkinInfo_SO::_hideLose)
        .Field("_hideWin", &SkinInfo_SO::_hideWin)
        .Field("_hunterWin", &SkinInfo_SO::_hunterWin)
        .Field("_mainColor", &SkinInfo_SO::_mainColor)
        .Field("_extras", &SkinInfo_SO::_extras);
}

// An empty, unsafe or unknown name gives null before any load is tried, so callers can pass names
// that may not exist. "Cyan" becomes "resources/SkinInfo/Cyan", with the JSON extension added only
// for the file check.
std::shared_ptr<SkinInfo_SO> SkinInfo_SO::FindInfoByName(const std::string& skinName) {
    if (skinName.empty()) return nullptr;
    std::string why;
    const std::string resource = std::string(Folder) + "/" + skinName;
    if (!engine::IsSafeResourceName(resource, &why)) return nullptr;
    const auto file = engine::ResolveResource(engine::WithJsonExtension(resource));
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error)) return nullptr;
    return engine::LoadDataAsset<SkinInfo_SO>(resource);
}

std::shared_ptr<SkinInfo_SO> SkinInfo_SO::FindInfoById(int skinId) {
    for (auto& skin : engine::LoadDataAssets<SkinInfo_SO>(Folder))
        if (skin && skin->_skinId == skinId) return skin;
    return nullptr;
}

std::shared_ptr<SkinInfo_SO> SkinInfo_SO::FindInfoByStageId(int stageId) {
    for (auto& skin : engine::LoadDataAssets<SkinInfo_SO>(Folder))
        if (skin && skin->_stageRequire.x < stageId && stageId <= skin->_stageRequire.y) return skin;
    return nullptr;
}

// A name set in code wins; otherwise the part after the last slash is used. The profile keys
// derive from this result, so renaming an asset detaches it from the items players already hold.
std::string SkinInfo_SO::Name() const {
    if (!_name.empty()) return _name;
    const std::string& resource = ResourceName();
    const size_t slash = resource.find_last_of('/');
    return slash == std::string::npos ? resource : resource.substr(slash + 1);
}

bool SkinInfo_SO::IsLockStage() const {
    if (_lockEvent || User::OwnItem(OwnSkinKey())) return false;
    // With the piece route on, stage progress plays no part: only the "_stage" item unlocks the
    // skin.
    if (SkinPieceConfig::IsEnable()) return !User::OwnItem(UnlockStageKey());
    return UnlockPercent(User::StageDisplay()) < 100;
}

bool SkinInfo_SO::IsLockAds() const {
    if (User::OwnItem(OwnSkinKey())) return false;
    // A requirement of 0 with no reward item compares 0 < 0, so such a skin is not locked by ads.
    return User::GetItemAmount(RewardKey()) < _adsRequire;
}

int SkinInfo_SO::UnlockPercent(int stageId) const {
    const int x = _stageRequire.x;
    const int y = _stageRequire.y;
    if (x < 0 || y < 0) return 100;
    // Equal bounds are handled apart because the division below would be by zero.
    if (x == y) return stageId == x ? 100 : 0;
    // The casts avoid integer division. For 10 to 20, stage 13 gives 0.3 and so 30, stage 5 clamps
    // to 0 and stage 25 to 100.
    const float f = std::clamp(static_cast<float>(stageId - x) / static_cast<float>(y - x), 0.0f, 1.0f);
    return engine::RoundToInt(f * 100.0f);
}

// Both ends count here, unlike in FindInfoByStageId, so a stage equal to x is inside the progress
// without selecting the skin there.
bool SkinInfo_SO::InsideProgress(int stageId) const {
    return _stageRequire.x <= stageId && stageId <= _stageRequire.y;
}

engine::Task<std::shared_ptr<engine::SkeletonData>> SkinInfo_SO::GetSkeletonAsset() const {
    return AddressableUtils::LoadAssetAsync<engine::SkeletonData>(_skeletonPath);
}

namespace {
bool FindExtra(const std::string& extras, const std::string& key, std::string& text) {
    // Blank extras are an ordinary miss and skip the parser. The unsigned char parameter matters,
    // as std::isspace is undefined for negative values.
    if (std::all_of(extras.begin(), extras.end(), [](unsigned char c) { return std::isspace(c); })) return false;
    engine::Json root;
    std::string error;
    if (!engine::ParseJson(extras, root, error) || !root.is_object()) return false;
    const auto found = root.find(key);
    // Only text values count: {"n": "5"} is found, {"n": 5} is a miss.
    if (found == root.end() || !found->is_string()) return false;
    text = found->get<std::string>();
    return true;
}
}  // namespace

// Non-string types are parsed twice: the extras give a text, and that text is read as JSON again.
// The entry "true" therefore works for bool, while "1" is a number, makes the conversion throw and
// returns false.
template <class T>
bool SkinInfo_SO::TryGetExtra(const std::string& key, T& value) const {
    value = T{};
    std::string text;
    if (!FindExtra(_extras, key, text)) return false;
    if constexpr (std::is_same_v<T, std::string>) {
        value = std::move(text);
        return true;
    } else {
        engine::Json parsed;
        std::string error;
        if (!engine::ParseJson(text, parsed, error)) return false;
        try {
            value = parsed.get<T>();
        } catch (const std::exception&) {
            value = T{};
            return false;
        }
        return true;
    }
}

// The template's body is visible only in this source file, so each supported type is instantiated
// here, matching the header's extern declarations. A further type needs a line in both places.
template bool SkinInfo_SO::TryGetExtra<std::string>(const std::string&, std::string&) const;
template bool SkinInfo_SO::TryGetExtra<int>(const std::string&, int&) const;
template bool SkinInfo_SO::TryGetExtra<float>(const std::string&, float&) const;
template bool SkinInfo_SO::TryGetExtra<bool>(const std::string&, bool&) const;

}  // namespace game
