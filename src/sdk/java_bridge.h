#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The engine's bridge to Java objects on Android, as far as the game uses it: objects made by class name, instance
// and static methods called by name with typed arguments and results, static fields, and listener proxies (Java
// interfaces implemented here, whose methods the Java side calls by name on its own threads). Calls are made from
// the frame loop. On this platform the classes are the local stand-ins of sdk/local.

namespace sdk::java {

class Instance;
class JavaProxy;

/// A reference to a live Java object; it is released when the last copy goes.
using ObjectRef = std::shared_ptr<Instance>;
/// One of our proxies, handed to Java as the object that implements its interface.
using ProxyRef = std::shared_ptr<JavaProxy>;

/// What crosses the bridge: Java's null, a boolean, an int, a long, a double, a String, an object or a proxy.
using Value = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, ObjectRef, ProxyRef>;
using Args = std::vector<Value>;

/// A Java exception, or a call the Java side cannot take (no such class, method or field, or arguments of the
/// wrong kinds). It reaches the caller of the bridge.
class JavaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The kind of a value, for messages: "null", "boolean", "int", "long", "double", "String", "Object", "Proxy".
std::string_view KindName(const Value& value);

/// A value read as `T`: bool, std::int32_t, std::int64_t (an int widens), double (an int or a long widens),
/// std::string (null refused), std::optional<std::string> (null is none), ObjectRef or ProxyRef (null is empty).
/// Any other kind throws JavaError.
template <class T>
T As(const Value& value);
template <>
bool As<bool>(const Value& value);
template <>
std::int32_t As<std::int32_t>(const Value& value);
template <>
std::int64_t As<std::int64_t>(const Value& value);
template <>
double As<double>(const Value& value);
template <>
std::string As<std::string>(const Value& value);
template <>
std::optional<std::string> As<std::optional<std::string>>(const Value& value);
template <>
ObjectRef As<ObjectRef>(const Value& value);
template <>
ProxyRef As<ProxyRef>(const Value& value);
template <>
void As<void>(const Value& value);

/// The `index`-th argument read as `T`; a missing one throws JavaError. For proxies and stand-ins.
template <class T>
T Arg(const Args& args, std::size_t index) {
    if (index >= args.size())
        throw JavaError("missing argument " + std::to_string(index) + " of " + std::to_string(args.size()));
    return As<T>(args[index]);
}

/// The Java side of an object, as the platform's back end holds it.
class Instance {
public:
    virtual ~Instance() = default;
    virtual const std::string& ClassName() const = 0;
    /// Calls an instance method; a void method answers null. Throws JavaError.
    virtual Value Call(std::string_view method, const Args& args) = 0;
    /// Reads or writes an instance field. Throws JavaError ("NoSuchFieldError: <class>.<field>") for a field the
    /// object lacks, or a value of the wrong kind.
    virtual Value GetField(std::string_view field);
    virtual void SetField(std::string_view field, const Value& value);
};

/// A Java object held from here: made by class name, or wrapping a reference the bridge handed back. Copies share
/// the object. An empty one stands for null.
class JavaObject {
public:
    JavaObject() = default;
    /// `new className(args...)`. Throws JavaError when there is no such class or constructor.
    explicit JavaObject(std::string_view className, const Args& args = {});
    explicit JavaObject(ObjectRef instance) : _instance(std::move(instance)) {}

    explicit operator bool() const { return static_cast<bool>(_instance); }
    const ObjectRef& Ref() const { return _instance; }

    /// Calls a method and drops its result. Throws JavaError (also on a null object).
    void Call(std::string_view method, const Args& args = {}) const { Invoke(method, args); }
    template <class R>
    R Call(std::string_view method, const Args& args = {}) const {
        return As<R>(Invoke(method, args));
    }

    /// An instance field read as `R`, and one written. Throw JavaError (also on a null object).
    template <class R>
    R Get(std::string_view field) const {
        return As<R>(ReadField(field));
    }
    void Set(std::string_view field, const Value& value) const;

private:
    Value Invoke(std::string_view method, const Args& args) const;
    Value ReadField(std::string_view field) const;

    ObjectRef _instance;
};

/// A Java class, for its static methods and fields. Finding it checks that it exists.
class JavaClass {
public:
    /// Throws JavaError ("ClassNotFoundException: <name>") when there is no such class.
    explicit JavaClass(std::string className);

    const std::string& Name() const { return _name; }
    void CallStatic(std::string_view method, const Args& args = {}) const { InvokeStatic(method, args); }
    template <class R>
    R CallStatic(std::string_view method, const Args& args = {}) const {
        return As<R>(InvokeStatic(method, args));
    }
    template <class R>
    R GetStatic(std::string_view field) const {
        return As<R>(ReadStatic(field));
    }

private:
    Value InvokeStatic(std::string_view method, const Args& args) const;
    Value ReadStatic(std::string_view field) const;

    std::string _name;
};

/// A Java interface implemented here. The Java side calls `Invoke` with the method's name and arguments, on one of
/// its own threads: an implementation must hand what it wants to touch to the frame loop.
class JavaProxy {
public:
    explicit JavaProxy(std::string interfaceName) : _interfaceName(std::move(interfaceName)) {}
    virtual ~JavaProxy() = default;
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    /// The qualified name of the Java interface.
    const std::string& InterfaceName() const { return _interfaceName; }
    /// One call of an interface method; a void method answers null. Throws JavaError for a method it lacks.
    virtual Value Invoke(std::string_view method, const Args& args) = 0;

private:
    std::string _interfaceName;
};

/// The engine's Android player class; its static field "currentActivity" is the activity the game runs in.
inline constexpr const char* kPlayerClass = "com.nightlatch.engine.GamePlayer";

/// The current activity, fetched anew: a reference to release (let go) once the call that needs it is made.
JavaObject CurrentActivity();

// The platform's back end: the local stand-ins here, the Java native interface on a phone.
ObjectRef NewInstance(std::string_view className, const Args& args);
bool HasClass(std::string_view className);
Value CallStatic(std::string_view className, std::string_view method, const Args& args);
Value GetStatic(std::string_view className, std::string_view field);

}  // namespace sdk::java
