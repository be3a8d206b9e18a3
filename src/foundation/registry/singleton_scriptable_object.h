#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/data_asset.h"
#include "engine/core/run.h"
#include "foundation/bus/base_service.h"

namespace game {

/// Raised when a data asset that exists once has no resource.
class MissingResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A data asset that exists once: the first Instance() loads "resources/<class name>" and keeps it for the run,
/// then runs OnInitialize() once. `T` derives from engine::DataAsset and SingletonScriptableObject<T>. A missing
/// or refused resource raises MissingResourceError (the loader has logged why); the next access tries again.
template <class T>
class SingletonScriptableObject {
public:
    virtual ~SingletonScriptableObject() = default;

    static T& Instance() {
        if (T* instance = TryInstance()) return *instance;
        throw MissingResourceError("No data asset at \"" + ResourcePath() + "\"");
    }
    /// As Instance(), for callers that can go on without it: null when the resource is missing or refused.
    static T* TryInstance() {
        auto& instance = engine::PerRun<State>().instance;
        if (!instance) {
            std::shared_ptr<T> loaded = engine::LoadDataAsset<T>(ResourcePath());
            if (!loaded) return nullptr;
            instance = std::move(loaded);
            static_cast<SingletonScriptableObject&>(*instance).OnInitialize();
        }
        return instance.get();
    }
    /// "resources/StageConfig_SO": the class name without namespace.
    static std::string ResourcePath() { return "resources/" + detail::SimpleTypeName(typeid(T)); }

protected:
    /// Runs once after each successful load.
    virtual void OnInitialize() {}

private:
    friend T;
    SingletonScriptableObject() = default;

    struct State {
        std::shared_ptr<T> instance;
    };
};

}  // namespace game
