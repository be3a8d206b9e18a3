#include "sdk/java_bridge.h"

namespace sdk::java {

namespace {

[[noreturn]] void Refuse(const Value& value, std::string_view wanted) {
    throw JavaError("a " + std::string(KindName(value)) + " where a " + std::string(wanted) + " was expected");
}

}  // namespace

std::string_view KindName(const Value& value) {
    static constexpr std::string_view kNames[] = {"null",   "boolean", "int",    "long",
                                                  "double", "String",  "Object", "Proxy"};
    return kNames[value.index()];
}

template <>
bool As<bool>(const Value& value) {
    if (const bool* flag = std::get_if<bool>(&value)) return *flag;
    Refuse(value, "boolean");
}

template <>
std::int32_t As<std::int32_t>(const Value& value) {
    if (const std::int32_t* number = std::get_if<std::int32_t>(&value)) return *number;
    Refuse(value, "int");
}

template <>
std::int64_t As<std::int64_t>(const Value& value) {
    if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) return *number;
    if (const std::int32_t* number = std::get_if<std::int32_t>(&value)) return *number;
    Refuse(value, "long");
}

template <>
double As<double>(const Value& value) {
    if (const double* number = std::get_if<double>(&value)) return *number;
    if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) return static_cast<double>(*number);
    if (const std::int32_t* number = std::get_if<std::int32_t>(&value)) return *number;
    Refuse(value, "double");
}

template <>
std::optional<std::string> As<std::optional<std::string>>(const Value& value) {
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    if (const std::string* text = std::get_if<std::string>(&value)) return *text;
    Refuse(value, "String");
}

template <>
std::string As<std::string>(const Value& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) return *text;
    Refuse(value, "String");
}

template <>
ObjectRef As<ObjectRef>(const Value& value) {
    if (std::holds_alternative<std::monostate>(value)) return nullptr;
    if (const ObjectRef* object = std::get_if<ObjectRef>(&value)) return *object;
    Refuse(value, "Object");
}

template <>
ProxyRef As<ProxyRef>(const Value& value) {
    if (std::holds_alternative<std::monostate>(value)) return nullptr;
    if (const ProxyRef* proxy = std::get_if<ProxyRef>(&value)) return *proxy;
    Refuse(value, "Proxy");
}

template <>
void As<void>(const Value&) {}

JavaObject::JavaObject(std::string_view className, const Args& args) : _instance(NewInstance(className, args)) {
    if (!_instance) throw JavaError("InstantiationException: " + std::string(className));
}

Value JavaObject::Invoke(std::string_view method, const Args& args) const {
    if (!_instance) throw JavaError("NullPointerException: " + std::string(method) + " called on null");
    return _instance->Call(method, args);
}

Value Instance::GetField(std::string_view field) {
    throw JavaError("NoSuchFieldError: " + ClassName() + "." + std::string(field));
}

void Instance::SetField(std::string_view field, const Value&) {
    throw JavaError("NoSuchFieldError: " + ClassName() + "." + std::string(field));
}

Value JavaObject::ReadField(std::string_view field) const {
    if (!_instance) throw JavaError("NullPointerException: field " + std::string(field) + " read on null");
    return _instance->GetField(field);
}

void JavaObject::Set(std::string_view field, const Value& value) const {
    if (!_instance) throw JavaError("NullPointerException: field " + std::string(field) + " written on null");
    _instance->SetField(field, value);
}

JavaClass::JavaClass(std::string className) : _name(std::move(className)) {
    if (!HasClass(_name)) throw JavaError("ClassNotFoundException: " + _name);
}

Value JavaClass::InvokeStatic(std::string_view method, const Args& args) const {
    return java::CallStatic(_name, method, args);
}

Value JavaClass::ReadStatic(std::string_view field) const {
    return java::GetStatic(_name, field);
}

JavaObject CurrentActivity() {
    return JavaObject(JavaClass(kPlayerClass).GetStatic<ObjectRef>("currentActivity"));
}

}  // namespace sdk::java
