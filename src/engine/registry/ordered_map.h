#pragma once

#include <utility>
#include <vector>

namespace engine {

/// A map that keeps its entries in the order they were added (authored order for maps read from files). Look-up is
/// a linear walk: authored maps are small (phase tables, attribute tables, per-stage records).
template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    V* Find(const K& key) {
        for (auto& entry : _entries)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    /// The value under `key`, added at the end (default-made) when missing.
    V& operator[](const K& key) {
        if (V* found = Find(key)) return *found;
        _entries.emplace_back(key, V{});
        return _entries.back().second;
    }
    /// Adds or replaces; a replaced entry keeps its place.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }
    bool Erase(const K& key) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
            if (it->first == key) {
                _entries.erase(it);
                return true;
            }
        return false;
    }
    void Clear() { _entries.clear(); }
    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    std::vector<Entry>& Entries() { return _entries; }
    const std::vector<Entry>& Entries() const { return _entries; }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> _entries;
};

}  // namespace engine
