#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "sdk/java_bridge.h"

// The Java classes behind sdk/java_bridge.h on this platform: the engine's player class (its current activity) and
// the local stand-ins of the Android ad plug-ins, each registered under its Java name when the run first asks for
// a class. A test may register a class of its own under a name, in place of the stand-in. Part of the stand-ins'
// control panel: game code never includes it.

namespace sdk {

/// One Java class as the local bridge knows it. An empty member is a member the class lacks.
struct LocalJavaClass {
    std::function<java::ObjectRef(const java::Args&)> construct;
    std::function<java::Value(std::string_view method, const java::Args&)> callStatic;
    std::function<java::Value(std::string_view field)> getStatic;
};

/// An object of a local class: a table of instance methods by name. Calls may come from any thread; the methods
/// guard what they share.
class LocalInstance : public java::Instance {
public:
    using Method = std::function<java::Value(const java::Args&)>;

    explicit LocalInstance(std::string className) : _className(std::move(className)) {}
    LocalInstance& Define(std::string name, Method method) {
        _methods[std::move(name)] = std::move(method);
        return *this;
    }
    /// An instance field with its first value; a write must keep the value's kind.
    LocalInstance& DefineField(std::string name, java::Value initial) {
        std::lock_guard lock(_fieldsMutex);
        _fields[std::move(name)] = std::move(initial);
        return *this;
    }

    const std::string& ClassName() const override { return _className; }
    /// Throws JavaError ("NoSuchMethodError: <class>.<method>") for a method it lacks.
    java::Value Call(std::string_view method, const java::Args& args) override;
    java::Value GetField(std::string_view field) override;
    void SetField(std::string_view field, const java::Value& value) override;

private:
    std::string _className;
    std::map<std::string, Method, std::less<>> _methods;
    std::mutex _fieldsMutex;
    std::map<std::string, java::Value, std::less<>> _fields;
};

/// The run's table of Java classes (made on first use, with the built-in ones). Lookups may come from any thread.
class JavaClasses {
public:
    static JavaClasses& Current();

    /// Puts `type` under `name`, replacing what was there.
    void Register(std::string name, LocalJavaClass type);
    /// A copy of the class, or none.
    std::optional<LocalJavaClass> Find(std::string_view name) const;

    JavaClasses();

private:
    mutable std::mutex _mutex;
    std::map<std::string, LocalJavaClass, std::less<>> _classes;
};

}  // namespace sdk
