/*
 * Parents objects under one holder that outlives scene loads, and lets go of them by a timer or by
 * a key. OnCreate claims the per-run slot that Instance reads. The timed Push hands a handle to a
 * detached task, while the keyed Push and Pull share `_container`.
 */
#include "meta/dormant/dont_destroy_helper.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/registry/registry.h"
#include "engine/task/waits.h"

namespace game {

namespace {
struct HelperStatics {
    engine::Handle<DontDestroyHelper> instance;
};
HelperStatics& Statics() {
    return engine::PerRun<HelperStatics>();
}
}  // namespace

DontDestroyHelper* DontDestroyHelper::Instance() {
    // Per-run storage needs a current run; without one the answer is null.
    return engine::Run::TryCurrent() ? Statics().instance.Get() : nullptr;
}

void DontDestroyHelper::OnCreate() {
    HelperStatics& statics = Statics();
    engine::World& world = engine::Run::Current().GetWorld();
    if (statics.instance && statics.instance.Get() != this) {
        engine::Log::Warning("[DontDestroyHelper] A second one was removed; the first one stays");
        world.Destroy(*this);
        return;
    }
    statics.instance = this;
    // Set only on the holder that took the slot, so destroying a duplicate leaves the slot alone.
    _isInstance = true;
    // The root is marked, so the holder is also kept when it sits below another object.
    world.DontDestroyOnLoad(GetObject().Root());
}

void DontDestroyHelper::OnDestroy() {
    if (_isInstance) Statics().instance = {};
}

void DontDestroyHelper::Push(engine::Object& t, float time) {
    t.SetParent(&GetObject());
    Co_DestroyLater(t.Self(), time).Forget();
}

engine::Task<> DontDestroyHelper::Co_DestroyLater(engine::Handle<engine::Object> target, float seconds) {
    co_await engine::Delay(seconds);
    // The target may have been destroyed during the wait; its handle then gives null and nothing
    // is left to do.
    if (engine::Object* object = target.Get()) engine::Run::Current().GetWorld().Destroy(*object);
}

void DontDestroyHelper::Push(const std::string& key, const std::vector<engine::Object*>& t) {
    Held held;
    for (engine::Object* object : t) {
        // Null entries are dropped: {a, null, b} stores two handles, and an empty list is stored
        // as an empty entry.
        if (!object) continue;
        object->SetParent(&GetObject());
        held.push_back(object->Self());
    }
    if (!_container.emplace(key, std::move(held)).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
}

std::optional<DontDestroyHelper::Held> DontDestroyHelper::Pull(const std::string& name) {
    const auto found = _container.find(name);
    if (found == _container.end()) return std::nullopt;
    // Moved out first, because the erase destroys the map's entry.
    Held held = std::move(found->second);
    _container.erase(found);
    return held;
}

void DontDestroyHelper::Describe(engine::Class<DontDestroyHelper>&) {}

}  // namespace game
