/*
 * Keeps the run's table of adapter makers, a list searched linearly by network, and builds
 * adapters from it. Register replaces a maker in place, so a network has at most one entry; Has
 * and Make both treat an entry that holds an empty function as absent.
 */
#include "ads/core/manager/adapter_factory.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/run.h"
#include "foundation/util/enum_table.h"

namespace game::TrevikGames::TrevikAds {

namespace {
struct FactoryTable {
    std::vector<std::pair<AdsNetwork, AdapterFactory::Maker>> makers;  // in registration order
};
FactoryTable& Table() {
    return engine::PerRun<FactoryTable>();
}
AdapterFactory::Maker* Find(AdsNetwork network) {
    for (auto& [key, maker] : Table().makers)
        if (key == network) return &maker;
    return nullptr;
}
}  // namespace

void AdapterFactory::Register(AdsNetwork network, Maker maker) {
    if (Maker* existing = Find(network)) {
        *existing = std::move(maker);
        return;
    }
    Table().makers.emplace_back(network, std::move(maker));
}

bool AdapterFactory::Has(AdsNetwork network) {
    const Maker* maker = Find(network);
    return maker && *maker;
}

std::shared_ptr<IAdsAdapter> AdapterFactory::Make(AdsNetwork network, const Settings& settings) {
    std::shared_ptr<IAdsAdapter> adapter;
    if (Maker* maker = Find(network); maker && *maker) adapter = (*maker)(settings);
    // One check covers a network without an entry, an empty maker and a maker that returned null.
    // A value without a name in the enum table is reported by its number.
    if (!adapter) {
        const std::string_view name = EnumName(network);
        throw std::logic_error(fmt::format("Ads Network {} not implemented yet.",
                                           name.empty() ? std::to_string(static_cast<int>(network)) : name));
    }
    return adapter;
}

void AdapterFactory::Clear() {
    Table().makers.clear();
}

}  // namespace game::TrevikGames::TrevikAds
