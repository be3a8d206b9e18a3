#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"

namespace game {

/// A scene component that enters each live instance in a registry of its class under `Name`, so that other code
/// finds it by name without holding a reference (mode intros, tutorial steps, callback sequences, walls). `T` is
/// the deriving class itself. The registry belongs to the run and holds handles only; the objects stay the
/// scene's. Names must be unique among the live instances of one T: a second one is refused with an error and
/// stays unregistered, and its destruction leaves the first one's entry alone.
template <class T>
class OstraContainer : public engine::Component {
public:
    using Entry = std::pair<std::string, engine::Handle<T>>;

    /// The editor-set registry name; the object's name when empty at creation.
    std::string Name;

    /// The instance registered under `name` (exact match), or null.
    static T* Find(const std::string& name) {
        for (const Entry& entry : Manager())
            if (entry.first == name) return entry.second.Get();
        return nullptr;
    }
    /// The entries that satisfy `predicate`, in registration order.
    static std::vector<std::pair<std::string, T*>> Find(const std::function<bool(const std::string&, T&)>& predicate) {
        std::vector<std::pair<std::string, T*>> found;
        for (const Entry& entry : Manager())
            if (T* instance = entry.second.Get(); instance && predicate(entry.first, *instance))
                found.emplace_back(entry.first, instance);
        return found;
    }
    /// A function that looks `name` up each time it is called.
    static std::function<T*()> LazyFind(std::string name) {
        return [name = std::move(name)] { return Find(name); };
    }
    static const std::vector<Entry>& Entries() { return Manager(); }

    /// For the deriving class's Describe.
    template <class C>
    static void DescribeBase(engine::Class<C>& type) {
        type.Field("Name", &OstraContainer::Name);
    }

protected:
    void OnCreate() override {
        if (Name.empty()) Name = GetObject().Name();
        auto& manager = Manager();
        for (const Entry& entry : manager)
            if (entry.first == Name && entry.second)
                throw std::invalid_argument("An item with the same key has already been added. Key: " + Name);
        std::erase_if(manager, [this](const Entry& entry) { return entry.first == Name; });  // a stale entry
        manager.emplace_back(Name, engine::Handle<T>(static_cast<T*>(this)));
    }
    void OnDestroy() override {
        auto* self = static_cast<T*>(this);
        std::erase_if(Manager(), [&](const Entry& entry) { return entry.first == Name && entry.second == self; });
    }

private:
    friend T;
    OstraContainer() = default;

    struct State {
        std::vector<Entry> entries;
    };
    static std::vector<Entry>& Manager() { return engine::PerRun<State>().entries; }
};

/// A plain named scene object: id and group (walls are found by the group "Wall").
class OstraObject : public OstraContainer<OstraObject> {
public:
    static void Describe(engine::Class<OstraObject>& type);
    int Id() const { return _id; }
    const std::string& Group() const { return _objGroup; }

    int _id = 0;
    std::string _objGroup = "Wall";

protected:
    /// An empty name becomes the id's text.
    void OnCreate() override;
};

}  // namespace game
