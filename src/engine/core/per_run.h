#pragma once

#include <memory>
#include <vector>

namespace engine {

/// Storage for the game's static classes and singletons, owned by the running engine: each is made on first use
/// and destroyed with the run in reverse order of making, so a second run in one process starts clean.
class RunStatics {
public:
    RunStatics() = default;
    RunStatics(const RunStatics&) = delete;
    RunStatics& operator=(const RunStatics&) = delete;
    ~RunStatics() { Clear(); }

    template <class T>
    T& Get() {
        const void* key = &Key<T>::id;
        for (auto& entry : _entries)
            if (entry->key == key) return static_cast<Holder<T>&>(*entry).value;
        auto holder = std::make_unique<Holder<T>>(key);
        T& value = holder->value;
        _entries.push_back(std::move(holder));
        return value;
    }

    template <class T>
    T* Find() {
        for (auto& entry : _entries)
            if (entry->key == &Key<T>::id) return &static_cast<Holder<T>&>(*entry).value;
        return nullptr;
    }

    void Clear() {
        while (!_entries.empty()) {
            // Take it out first: a destructor may reach for another static.
            std::unique_ptr<Entry> last = std::move(_entries.back());
            _entries.pop_back();
            last.reset();
        }
    }

private:
    template <class T>
    struct Key {
        static constexpr char id = 0;
    };
    struct Entry {
        explicit Entry(const void* k) : key(k) {}
        virtual ~Entry() = default;
        const void* key;
    };
    template <class T>
    struct Holder final : Entry {
        explicit Holder(const void* k) : Entry(k) {}
        T value;
    };
    std::vector<std::unique_ptr<Entry>> _entries;
};

/// The current run's instance of T, made on first use.
template <class T>
T& PerRun();

}  // namespace engine
