/*
 * Tracks asset loads by address for the current run and answers questions about which assets the
 * catalogue knows. StartLoad hands out an operation, and Loaded is to be called with it once it
 * has finished, which moves it from the loads in flight to the cache that Cached reads. The two
 * queries await the catalogue directly and touch neither map.
 */
#include "foundation/assets/addressable_utils.h"

#include "engine/core/log.h"

namespace game {

namespace {
struct AddressableState {
    std::map<std::string, engine::AssetOp> cache;    // one successful load per address
    std::map<std::string, engine::AssetOp> loading;  // loads in flight, shared by overlapping calls
};
AddressableState& State() {
    return engine::PerRun<AddressableState>();
}
}  // namespace

engine::AssetOp AddressableUtils::Cached(const std::string& address) {
    auto& cache = State().cache;
    const auto found = cache.find(address);
    return found == cache.end() ? nullptr : found->second;
}

engine::AssetOp AddressableUtils::StartLoad(const std::string& address) {
    auto& loading = State().loading;
    if (const auto found = loading.find(address); found != loading.end()) return found->second;
    engine::AssetOp op = engine::Run::Current().Catalogue().LoadAsset(address);
    // An operation that is already done has nothing to share, so it is not listed.
    if (!op->IsDone()) loading[address] = op;
    return op;
}

void AddressableUtils::Loaded(const std::string& address, const engine::AssetOp& op) {
    auto& state = State();
    // The comparison with op protects a newer load listed under the same address from being
    // removed by an older one.
    if (const auto found = state.loading.find(address); found != state.loading.end() && found->second == op)
        state.loading.erase(found);
    // A failed load is not cached, so the address can be tried again.
    if (op->Succeeded()) state.cache[address] = op;
}

// The label is taken by value so that it lives in the coroutine while it is suspended. A failed
// lookup is logged and counts as 0.
engine::Task<int> AddressableUtils::GetAssetCountByLabel(std::string label) {
    engine::AssetOp op = engine::Run::Current().Catalogue().LoadLocations(label);
    co_await engine::Await(op);
    if (!op->Succeeded()) {
        engine::Log::Error("Can't load resource locations from label: " + label);
        co_return 0;
    }
    co_return static_cast<int>(op->Locations().size());
}

engine::Task<bool> AddressableUtils::IsAddressableAssetExist(std::string key, std::string type) {
    engine::AssetOp op = engine::Run::Current().Catalogue().LoadLocations(key, type);
    co_await engine::Await(op);
    // Unlike the count above, a failed lookup throws, so false means that the lookup worked and
    // found nothing.
    if (!op->Succeeded()) throw AssetLoadError(op->Error());
    co_return !op->Locations().empty();
}

// Loads in flight are left alone, so one that finishes later is cached again by Loaded.
void AddressableUtils::Release(const std::string& address) {
    State().cache.erase(address);
}

void AddressableUtils::ReleaseAll() {
    State().cache.clear();
}

}  // namespace game
