/*
 * Spawns waves of pickups at random level points on a timeline, and can also apply pickup effects
 * straight to the player. SetupData loads the waves sorted by time, gameplay messages arm or stop
 * them, and OnUpdate fires at most one due wave a frame. Fire replaces the previous wave's pickups
 * or, shortly after it, adds to them on free points. ApplyItemEffect works without the timeline:
 * it builds templates outside the scene, applies their effects and announces the result. It
 * reaches the spawner through the latest instance, stored per run.
 */
#include "stage/items/items_spawner.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "analytics/firebase/firebase_remote_config_helper.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/time/clock.h"
#include "foundation/bus/services_dispatch.h"
#include "foundation/constants/const.h"
#include "foundation/constants/json_write_settings.h"
#include "foundation/util/enum_utils.h"
#include "foundation/util/ostra_utilities.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/player/player.h"
#include "gameplay/skins/game_config.h"
#include "stage/common/point_json.h"
#include "stage/items/support_items.h"
#include "stage/items/support_items_service.h"

namespace game {

namespace {
struct SpawnerState {
    engine::Handle<ItemsSpawner> instance;
};
// Returned by reference, so OnCreate and OnDestroy assign the stored handle through it.
engine::Handle<ItemsSpawner>& Latest() {
    return engine::PerRun<SpawnerState>().instance;
}

/// A pickup template built in no scene, so none of its hooks run: read for what it would apply, then freed.
class DetachedTemplate {
public:
    explicit DetachedTemplate(const std::string& resource) {
        engine::BuiltRoots built = engine::BuildFromFile(engine::Run::Current().GetWorld(), resource);
        _roots = std::move(built.roots);
    }
    // Destroyed at once, so pointers obtained from Item() are valid only while this object lives.
    ~DetachedTemplate() {
        for (engine::Object* root : _roots)
            engine::Run::Current().GetWorld().DestroyNow(*root);
    }
    // A copy would hold the same roots and destroy them a second time.
    DetachedTemplate(const DetachedTemplate&) = delete;
    DetachedTemplate& operator=(const DetachedTemplate&) = delete;

    // Null unless the file gave exactly one root and that root carries the component.
    SupportItems* Item() const { return _roots.size() == 1 ? _roots.front()->GetComponent<SupportItems>() : nullptr; }

private:
    std::vector<engine::Object*> _roots;
};
}  // namespace

void ItemsSpawner::SpawnInfo::Describe(engine::Class<SpawnInfo>& type) {
    type.Field("timeline", &SpawnInfo::timeline).Field("type", &SpawnInfo::type).Field("state", &SpawnInfo::state);
}

void ItemsSpawner::Describe(engine::Class<ItemsSpawner>& type) {
    type.Base<StageObject>()
        .Field("_spawnInfos", &ItemsSpawner::_spawnInfos)
        .Field("_points", &ItemsSpawner::_points)
        .Field("_itemPrefab", &ItemsSpawner::_itemPrefab)
        .Field("_showGizmo", &ItemsSpawner::_showGizmo)
        .Field("_gzRadius", &ItemsSpawner::_gzRadius);
}

ItemsSpawner* ItemsSpawner::Instance() {
    return Latest().Get();
}

void ItemsSpawner::OnCreate() {
    StageObject::OnCreate();
    // With several spawners, the one created last takes over.
    Latest() = engine::Handle<ItemsSpawner>(this);
}

void ItemsSpawner::OnDestroy() {
    // An older spawner that is destroyed after a newer one was created must not clear the newer
    // one's entry.
    if (Latest().Get() == this) Latest() = engine::Handle<ItemsSpawner>();
}

void ItemsSpawner::OnGameplayMessage(GameplayService& message) {
    StageObject::OnGameplayMessage(message);
    if (message.name == GameplayService::Setup) {
        const StageSetup* setup = message.stageSetup.Get();
        const float* prepare = setup ? setup->PhaseGame().Find(E_Phase::Prepare) : nullptr;
        // Wave times count from the end of the prepare phase; with no such phase they count from
        // the level load.
        _prepareTime = prepare ? *prepare : 0.0f;
    } else if (message.name == GameplayService::GameLoadedEvent) {
        _gameplayTryAttemp = message.intParam;
    } else if (message.name == GameplayService::ChangePhase && message.phase == E_Phase::Hide) {
        _initalize = true;
    } else if (message.name == GameplayService::Result) {
        _initalize = false;  // the level is over: the waves still due never come
    }
}

// Empty or unreadable text returns before anything is changed, so the earlier waves and points
// stay. Entries that are not objects are skipped, and a missing or wrongly typed field keeps the
// SpawnInfo default.
void ItemsSpawner::SetupData(const std::string& json) {
    if (json.empty()) return;
    nlohmann::ordered_json data;
    if (!ParseStageData(json, "ItemsSpawner", false, data)) return;
    std::vector<std::pair<SpawnInfo, size_t>> read;  // with its place, for equal times
    if (const auto waves = data.find("spawnInfos"); waves != data.end() && waves->is_array()) {
        for (const auto& wave : *waves) {
            if (!wave.is_object()) continue;
            SpawnInfo info;
            if (const auto time = wave.find("timeline"); time != wave.end() && time->is_number())
                info.timeline = time->get<float>();
            if (const auto kinds = wave.find("type"); kinds != wave.end() && kinds->is_number_integer())
                info.type = static_cast<E_ItemType>(kinds->get<int32_t>());
            info.state = true;  // every saved wave is pending again, whatever the text said
            read.emplace_back(info, read.size());
        }
    }
    // By time; waves of equal times keep their saved order.
    std::sort(read.begin(), read.end(), [](const auto& a, const auto& b) {
        // std::sort does not keep equal elements in order, so the saved place decides: times 10,
        // 5, 5 at places 0, 1, 2 come out as places 1, 2, 0.
        return a.first.timeline != b.first.timeline ? a.first.timeline < b.first.timeline : a.second < b.second;
    });
    _spawnInfos.clear();
    for (const auto& [info, place] : read)
        _spawnInfos.push_back(info);
    const auto points = data.find("points");
    _points = ReadPoints(points != data.end() ? &*points : nullptr);
    // Having waves is enough to arm the spawner here, even before the Hide phase message; a level
    // without waves disarms it.
    _initalize = !_spawnInfos.empty();
}

// Writes the keys SetupData reads, with the kinds as one integer of flags. The state is written as
// it stands, but loading makes every wave pending again.
std::string ItemsSpawner::ExportData() {
    nlohmann::ordered_json waves = nlohmann::ordered_json::array();
    for (const SpawnInfo& info : _spawnInfos)
        waves.push_back(
            {{"timeline", info.timeline}, {"type", static_cast<int32_t>(info.type)}, {"state", info.state}});
    nlohmann::ordered_json data;
    data["spawnInfos"] = std::move(waves);
    data["points"] = WritePoints(_points);
    return VectorSerializeSetting::Write(std::move(data));
}

void ItemsSpawner::OnUpdate() {
    if (!_initalize) return;
    const float sincePrepare = engine::Time::SinceLevelLoad() - _prepareTime;
    for (SpawnInfo& wave : _spawnInfos) {
        // The comparison is strict: with 10 s of preparing, a wave at 5 fires on the first frame
        // later than 15 s after the level load. Waves that fall due together go out on successive
        // frames, in list order.
        if (!wave.state || !(wave.timeline < sincePrepare)) continue;
        Fire(wave);
        return;  // one wave a frame
    }
}

void ItemsSpawner::Fire(SpawnInfo& wave) {
    // Cleared first, so the wave counts as used even if nothing can be spawned below.
    wave.state = false;
    const float now = engine::Time::SinceLevelLoad();
    // A copy, because points in use are erased from it while `_points` must stay whole for later
    // waves.
    std::vector<glm::vec3> pool = _points;
    engine::World& world = engine::Run::Current().GetWorld();
    // After a wave at 12.0 s, one at 13.5 s clears the old pickups, while one at 12.02 s keeps
    // them and spawns beside them.
    if (now - _lastSpawnTime > 1.0f) {
        for (const auto& handle : _currentItems)
            if (engine::Object* item = handle.Get()) world.Destroy(*item);
        _currentItems.clear();
    } else {
        // A wave right after another adds to it, off the points its pickups hold.
        for (const auto& handle : _currentItems) {
            const engine::Object* item = handle.Get();
            if (!item || item->IsDestroying()) continue;
            // Exact comparison works because pickups are placed on the very values of these
            // points; one that has moved since no longer blocks its point. Pickups already being
            // destroyed were skipped above, so their points are free.
            const auto held = std::find(pool.begin(), pool.end(), item->WorldPosition());
            if (held != pool.end()) pool.erase(held);
        }
    }
    const std::vector<E_ItemType> kinds = GetFlags(wave.type);
    if (pool.size() < kinds.size()) {
        engine::Log::Error("Item spawn more than pos count. flag count : {}, pos count : {}, time : {}", kinds.size(),
                           pool.size(), engine::Time::Now());
    }
    if (!pool.empty() && !kinds.empty()) {
        const std::vector<glm::vec3> at = OstraUtilities::GetRandomNonRepeating(pool, static_cast<int>(kinds.size()));
        for (size_t i = 0; i < kinds.size(); ++i) {
            // Points are drawn for all kinds before this check, so a kind that is switched off
            // leaves its point empty and the others keep theirs.
            if (!Switched(kinds[i])) continue;
            const std::string* resource = _itemPrefab.Find(kinds[i]);
            if (!resource || resource->empty()) continue;
            engine::Object* item = engine::Instantiate(*resource, nullptr, &GetObject().GetScene());
            if (!item) continue;
            item->SetWorldPosition(at[i]);
            item->SetWorldEuler(glm::vec3(0.0f));
            if (SupportItems* pickup = item->GetComponent<SupportItems>()) pickup->Setup(_gameplayTryAttemp);
            // Remembered so that the next wave can clear this pickup or avoid its point.
            _currentItems.push_back(item->Self());
        }
    }
    // An empty pool still counts the wave as fired: the next one clears or keeps by this time as usual.
    _lastSpawnTime = now;
}

bool ItemsSpawner::Switched(E_ItemType kind) {
    if (kind == E_ItemType::SpecialAds || kind == E_ItemType::SpecialNoAds)
        return FirebaseRemoteConfigHelper::GetBool("toggle_item_special", true);
    if (kind == E_ItemType::SkinPiece) {
        bool on = false;
        // The setting must be both found and on; a failed lookup counts as off.
        return GameConfig::TryResolve(Const::Update_0102xx, Const::SkinPiece, on) && on;
    }
    return true;
}

// Splits a mask into its single bits, lowest first: 5 gives 1 and 4. Zero gives an empty list, and
// such a wave spawns nothing.
std::vector<ItemsSpawner::E_ItemType> ItemsSpawner::GetFlags(E_ItemType type) {
    std::vector<E_ItemType> flags;
    // Unsigned, so that the top bit can be shifted and tested like the others.
    const auto bits = static_cast<uint32_t>(type);
    for (int bit = 0; bit < 32; ++bit)
        if (bits & (1u << bit)) flags.push_back(static_cast<E_ItemType>(static_cast<int32_t>(1u << bit)));
    return flags;
}

// Does nothing without both a spawner and a player. No pickup appears in the level; kinds without
// a template, or whose template has no usable item, are passed over, and the on/off switches used
// by Fire are not consulted.
void ItemsSpawner::ApplyItemEffect(E_ItemType types) {
    ItemsSpawner* spawner = Instance();
    Player* player = StageObject::FindByName<Player>("Player");
    if (!spawner || !player) return;
    const engine::Handle<Player> target(player);
    // Keeps the templates alive to the end of the method, because the message below points into
    // the last of them.
    std::vector<std::unique_ptr<DetachedTemplate>> applied;
    for (E_ItemType kind : EnumUtils::SplitFlags(types)) {
        const std::string* resource = spawner->_itemPrefab.Find(kind);
        if (!resource || resource->empty()) continue;
        auto built = std::make_unique<DetachedTemplate>(*resource);
        SupportItems* item = built->Item();
        if (!item) continue;
        for (const auto& effect : item->Effects())
            if (effect && target) effect->Apply(*player);
        applied.push_back(std::move(built));
    }
    if (applied.empty()) return;
    // One message covers the whole call and describes only the last kind applied.
    SupportItems* last = applied.back()->Item();
    SupportItemsService message;
    message.name = SupportItemsService::ApplyEffect;
    message.itemName = last->ItemName();
    message.requireAds = last->RequireAds();
    message.item = last;
    // Sent while the templates still exist; they are freed on return, so a receiver must not keep
    // `message.item` beyond the call.
    ServicesDispatch::Execute(message);
}

}  // namespace game
