#include "foundation/debug/observer.h"

#include <algorithm>

#include "engine/core/run.h"

namespace game::TrevikGames::Utils {

struct Observer::State {
    std::mutex _lock;
    std::unordered_map<std::type_index, std::vector<HandlerEntry>> _handlers;
    uint64_t nextSerial = 1;
};

Observer::State& Observer::GetState() {
    return engine::PerRun<State>();
}

void Observer::AddEntry(std::type_index type, HandlerEntry entry) {
    State& state = GetState();
    std::lock_guard lock(state._lock);
    entry.serial = state.nextSerial++;
    state._handlers[type].push_back(std::move(entry));
}

void Observer::UnsubscribeInternal(std::type_index type, const void* identity) {
    State& state = GetState();
    std::lock_guard lock(state._lock);
    const auto found = state._handlers.find(type);
    if (found == state._handlers.end()) return;
    std::erase_if(found->second, [identity](const HandlerEntry& entry) { return entry.identity == identity; });
    if (found->second.empty()) state._handlers.erase(found);
}

void Observer::PublishInternal(std::type_index type, const void* evt) {
    State& state = GetState();
    std::vector<HandlerEntry> snapshot;
    {
        std::lock_guard lock(state._lock);
        const auto found = state._handlers.find(type);
        if (found == state._handlers.end() || found->second.empty()) return;
        snapshot = found->second;
    }
    std::vector<uint64_t> spent;
    for (const HandlerEntry& entry : snapshot) {
        try {
            entry.call(evt);
        } catch (...) {  // NOLINT(bugprone-empty-catch): one listener must not break the others or the publisher
        }
        if (entry.Once) spent.push_back(entry.serial);
    }
    if (spent.empty()) return;
    std::lock_guard lock(state._lock);
    const auto found = state._handlers.find(type);
    if (found == state._handlers.end()) return;
    // The entry records themselves go, so another subscription of the same handler stays.
    std::erase_if(found->second, [&spent](const HandlerEntry& entry) {
        return std::find(spent.begin(), spent.end(), entry.serial) != spent.end();
    });
    if (found->second.empty()) state._handlers.erase(found);
}

void Observer::ClearType(std::type_index type) {
    State& state = GetState();
    std::lock_guard lock(state._lock);
    state._handlers.erase(type);
}

void Observer::ClearAll() {
    State& state = GetState();
    std::lock_guard lock(state._lock);
    state._handlers.clear();
}

size_t Observer::CountOf(std::type_index type) {
    State& state = GetState();
    std::lock_guard lock(state._lock);
    const auto found = state._handlers.find(type);
    return found == state._handlers.end() ? 0 : found->second.size();
}

}  // namespace game::TrevikGames::Utils
