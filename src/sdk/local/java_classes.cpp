// The local back end of the Java bridge: classes by name from the run's table, the player class with its activity.
#include "sdk/local/java_classes.h"

#include <optional>

#include "engine/core/run.h"
#include "sdk/ad_plugins.h"
#include "sdk/local/ad_plugin_stand_ins.h"

namespace sdk {

namespace {

constexpr const char* kActivityClass = "com.nightlatch.engine.GameActivity";

// Only static fields are filled in, so constructing the player class or calling a static method on
// it gives NoSuchMethodError.
LocalJavaClass PlayerClass() {
    LocalJavaClass player;
    player.getStatic = [](std::string_view field) -> java::Value {
        if (field != "currentActivity")
            throw java::JavaError("NoSuchFieldError: " + std::string(java::kPlayerClass) + "." + std::string(field));
        // The activity has nothing the game calls; the plug-ins only check that they were given one.
        return java::ObjectRef(std::make_shared<LocalInstance>(kActivityClass));
    };
    return player;
}

// Returns a copy, so the table's lock is already released when the caller runs one of the class's
// functions. Those functions may then use the table themselves.
LocalJavaClass ClassOrThrow(std::string_view name) {
    std::optional<LocalJavaClass> found = JavaClasses::Current().Find(name);
    if (!found) throw java::JavaError("ClassNotFoundException: " + std::string(name));
    return *std::move(found);
}

}  // namespace

java::Value LocalInstance::Call(std::string_view method, const java::Args& args) {
    // The method table is read without a lock, so every Define must be done before the object is
    // shared between threads.
    const auto found = _methods.find(method);
    if (found == _methods.end()) throw java::JavaError("NoSuchMethodError: " + _className + "." + std::string(method));
    return found->second(args);
}

java::Value LocalInstance::GetField(std::string_view field) {
    std::lock_guard lock(_fieldsMutex);
    const auto found = _fields.find(field);
    if (found == _fields.end()) throw java::JavaError("NoSuchFieldError: " + _className + "." + std::string(field));
    // The value is copied out while the lock is held, so a later SetField does not change what the
    // caller got.
    return found->second;
}

// Writes only to a field that DefineField made; an unknown name throws and adds nothing.
void LocalInstance::SetField(std::string_view field, const java::Value& value) {
    std::lock_guard lock(_fieldsMutex);
    const auto found = _fields.find(field);
    if (found == _fields.end()) throw java::JavaError("NoSuchFieldError: " + _className + "." + std::string(field));
    const bool eitherNull =
        std::holds_alternative<std::monostate>(found->second) || std::holds_alternative<std::monostate>(value);
    // Kinds are compared by variant index. A field holding an int32_t refuses a string, but
    // accepts null, and a field that holds null accepts any kind.
    if (found->second.index() != value.index() && !eitherNull)
        throw java::JavaError("IllegalArgumentException: " + _className + "." + std::string(field) + " takes a " +
                              std::string(java::KindName(found->second)) + ", not a " +
                              std::string(java::KindName(value)));
    found->second = value;
}

JavaClasses& JavaClasses::Current() {
    return engine::PerRun<JavaClasses>();
}

// Fills in the built-in classes as tables of functions; no plug-in object exists until NewInstance
// runs a constructor. Register can replace any of these entries afterwards.
JavaClasses::JavaClasses() {
    _classes.emplace(java::kPlayerClass, PlayerClass());
    _classes.emplace(plugins::native_ad::kManagerClass, NativeAdPluginClass());
    _classes.emplace(plugins::fsn::kAdClass, FsnAdPluginClass());
}

void JavaClasses::Register(std::string name, LocalJavaClass type) {
    std::lock_guard lock(_mutex);
    // Objects already made keep their own method tables, so a replacement affects only later
    // lookups.
    _classes[std::move(name)] = std::move(type);
}

std::optional<LocalJavaClass> JavaClasses::Find(std::string_view name) const {
    std::lock_guard lock(_mutex);
    const auto found = _classes.find(name);
    if (found == _classes.end()) return std::nullopt;
    return found->second;
}

}  // namespace sdk

namespace sdk::java {

// Fails in two distinct ways: an unknown name throws ClassNotFoundException, a known class without
// a constructor throws NoSuchMethodError. Checking the arguments is left to the constructor.
ObjectRef NewInstance(std::string_view className, const Args& args) {
    const LocalJavaClass type = ClassOrThrow(className);
    if (!type.construct) throw JavaError("NoSuchMethodError: no constructor of " + std::string(className));
    return type.construct(args);
}

// Tests for the class without throwing, unlike the other calls here.
bool HasClass(std::string_view className) {
    return JavaClasses::Current().Find(className).has_value();
}

Value CallStatic(std::string_view className, std::string_view method, const Args& args) {
    const LocalJavaClass type = ClassOrThrow(className);
    // This covers a class with no static methods at all; a class that has some must reject unknown
    // names in its own function.
    if (!type.callStatic) throw JavaError("NoSuchMethodError: " + std::string(className) + "." + std::string(method));
    return type.callStatic(method, args);
}

Value GetStatic(std::string_view className, std::string_view field) {
    const LocalJavaClass type = ClassOrThrow(className);
    if (!type.getStatic) throw JavaError("NoSuchFieldError: " + std::string(className) + "." + std::string(field));
    return type.getStatic(field);
}

}  // namespace sdk::java
