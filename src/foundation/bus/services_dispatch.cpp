/*
 * Keeps the bus's registered instances for the run, by message class and then by name, and carries
 * out the calls that name a class at run time. Sends and queries look an instance up without
 * creating it, while FindOrCreate also registers a missing one in the same storage. Each
 * InstanceMap pairs a vector in registration order with an index from name to position, and the
 * two must change together. A send holds its own shared pointer, so the instance outlives its
 * removal by a handler.
 */
#include "foundation/bus/services_dispatch.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/run.h"

namespace game {

namespace detail {
std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so the text is copied first and the buffer
    // freed here. After a failure the pointer is null and free does nothing.
    std::free(demangled);
    // Drop template arguments, then everything up to the last scope.
    if (const size_t angle = full.find('<'); angle != std::string::npos) full.erase(angle);
    // Template arguments have to be gone by now, as they may hold scopes too:
    // "game::Box<game::Item>" would otherwise end as "Item>" instead of "Box".
    if (const size_t scope = full.rfind("::"); scope != std::string::npos) full.erase(0, scope + 2);
    return full;
}
}  // namespace detail

namespace {
struct BusState {
    ServicesDispatch::Registry services;
};
}  // namespace

std::shared_ptr<BaseService<>> ServicesDispatch::InstanceMap::Find(const std::string& name) const {
    const auto found = _index.find(name);
    return found == _index.end() ? nullptr : _order[found->second].second;
}

void ServicesDispatch::InstanceMap::Insert(const std::string& name, std::shared_ptr<BaseService<>> instance) {
    // A known name keeps its position and only gets the new instance, so First() and the order of
    // Entries() stay as they were.
    if (const auto found = _index.find(name); found != _index.end()) {
        _order[found->second].second = std::move(instance);
        return;
    }
    // The size before the append is the position the new entry is about to take.
    _index.emplace(name, _order.size());
    _order.emplace_back(name, std::move(instance));
}

bool ServicesDispatch::InstanceMap::Erase(const std::string& name) {
    const auto found = _index.find(name);
    if (found == _index.end()) return false;
    const size_t at = found->second;
    _index.erase(found);
    _order.erase(_order.begin() + static_cast<std::ptrdiff_t>(at));
    // Entries behind the gap have moved one place forward. After erasing position 1 of three,
    // index 2 must become 1, or Find would read past the end of the vector.
    for (auto& [key, index] : _index)
        if (index > at) --index;
    return true;
}

ServicesDispatch::Registry& ServicesDispatch::Storage() {
    return engine::PerRun<BusState>().services;
}

const ServicesDispatch::InstanceMap* ServicesDispatch::MapOf(std::type_index type) {
    // Looks up with find, not operator[], so that asking about a class never adds an empty map for
    // it.
    const Registry& registry = Storage();
    const auto found = registry.find(type);
    return found == registry.end() ? nullptr : &found->second;
}

std::shared_ptr<BaseService<>> ServicesDispatch::Find(std::type_index type, const std::string& name) {
    const InstanceMap* map = MapOf(type);
    return map ? map->Find(name) : nullptr;
}

void ServicesDispatch::Execute(std::type_index type, const std::string& name) {
    if (auto instance = Find(type, name)) instance->Execute();
}

void ServicesDispatch::Execute(std::type_index type, const std::string& name, BaseService<>& sender) {
    if (auto instance = Find(type, name)) instance->ExecuteWith(sender);
}

void ServicesDispatch::ExecuteAndRemove(std::type_index type, const std::string& name) {
    // An exception from a handler skips the removal, and the instance then stays registered.
    Execute(type, name);
    Remove(type, name);
}

void ServicesDispatch::Remove(std::type_index type, const std::string& name) {
    Registry& registry = Storage();
    if (const auto found = registry.find(type); found != registry.end()) found->second.Erase(name);
}

bool ServicesDispatch::HasService(std::type_index type, const std::string& name) {
    return Find(type, name) != nullptr;
}

std::shared_ptr<BaseService<>> ServicesDispatch::FindOrCreate(
    std::type_index type, const std::string& name, const std::function<std::shared_ptr<BaseService<>>()>& make) {
    if (auto found = Find(type, name)) return found;
    if (!make) return nullptr;
    std::shared_ptr<BaseService<>> made = make();
    // The made object must be exactly of class `type`. A subclass is refused as well, because the
    // registry key has to match the run-time type of what it holds.
    if (!made || made->ServiceType() != type) return nullptr;
    Storage()[type].Insert(name, made);
    return made;
}

void ServicesDispatch::RemoveAll() {
    Storage().clear();
}

const ServicesDispatch::Registry& ServicesDispatch::Services() {
    return Storage();
}

}  // namespace game
