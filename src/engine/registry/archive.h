#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/color.h"

namespace engine {

class Component;
class Object;
class Registry;

/// A file that cannot be used: the message names the file, the object (its path in the tree) and the field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The names of an enumeration, registered once per enum. Flag enums read and write "A|B".
struct EnumTable {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> entries;
    bool flags = false;

    /// A name, a decimal number or (flags) names joined by '|'; nothing when a name is unknown or, for a plain enum,
    /// the number is not one of its values.
    bool Parse(std::string_view text, int64_t& value) const;
    bool IsValue(int64_t value) const;
    /// The name of `value` ("A|B" for flags); empty when it has none.
    std::string Format(int64_t value) const;
};

/// The shape of the value a reader stands on.
enum class NodeKind { Null, Bool, Integer, Number, Text, List, Map };

/// Reads authored values, one node at a time. The JSON implementation lives in a source file, so that headers which
/// describe fields never see the JSON library. Every Read* fails (throws ContentError with the full context) when
/// the node has another shape.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    virtual Registry& GetRegistry() = 0;
    [[noreturn]] virtual void Fail(std::string_view problem) = 0;

    virtual NodeKind Kind() = 0;
    virtual bool ReadBool() = 0;
    virtual int64_t ReadInt(int64_t min, int64_t max) = 0;
    virtual uint64_t ReadUInt(uint64_t max) = 0;
    virtual double ReadNumber() = 0;
    virtual std::string ReadText() = 0;
    virtual int64_t ReadEnum(const EnumTable& table) = 0;
    /// A list of exactly `count` numbers (vectors, quaternions).
    virtual void ReadFloats(float* out, size_t count) = 0;
    virtual Color ReadColor() = 0;

    /// Lists: the element count; then Enter(index) ... Leave() around each element.
    virtual size_t BeginList() = 0;
    virtual void Enter(size_t index) = 0;
    /// Maps and records: member names in authored order; then Enter(name) ... Leave() around each member.
    virtual std::vector<std::string> BeginMap() = 0;
    virtual void Enter(std::string_view member) = 0;
    virtual void Leave() = 0;

    /// A reference to an object of the file ("#id", a path "Root/Child", or {"object": ..., "class": ...}). Targets
    /// exist only once the whole file is built, so `bind` runs later with the target and the class named (if any),
    /// and returns a problem text or "" when it accepts. Null binds nothing.
    virtual void ReadReference(std::function<std::string(Object& target, std::string_view className)> bind) = 0;
    /// A check run after references are bound, with this node's context; returns a problem or "".
    virtual void Defer(std::function<std::string()> check) = 0;
};

/// Writes values; the JSON implementation writes floats by their shortest text.
class FieldWriter {
public:
    virtual ~FieldWriter() = default;
    virtual Registry& GetRegistry() = 0;

    virtual void WriteNull() = 0;
    virtual void WriteBool(bool value) = 0;
    virtual void WriteInt(int64_t value) = 0;
    virtual void WriteUInt(uint64_t value) = 0;
    virtual void WriteFloat(float value) = 0;
    virtual void WriteDouble(double value) = 0;
    virtual void WriteText(std::string_view value) = 0;
    /// An asset reference's path, with the asset type it names. Files hold it as plain text; a writer that checks
    /// or lists what content refers to can tell it from other text here.
    virtual void WriteAssetPath(std::type_index type, std::string_view path) {
        (void)type;
        WriteText(path);
    }
    virtual void WriteFloats(const float* values, size_t count) = 0;

    virtual void BeginList() = 0;
    virtual void EndList() = 0;
    virtual void BeginMap() = 0;
    virtual void Key(std::string_view name) = 0;
    virtual void EndMap() = 0;

    /// A reference to an object (and a component class on it, or ""). Targets outside what is being written, and
    /// null, are written as null.
    virtual void WriteReference(const Object* target, std::string_view className) = 0;
};

/// Deep copy of described fields: references into the tree being copied are moved to the copy, others kept.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    virtual Registry& GetRegistry() = 0;
    virtual Object* MapObject(Object* original) = 0;
    virtual Component* MapComponent(Component* original) = 0;
};

/// How one C++ type is read, written and copied. One immutable instance per type, made on first use.
class TypeInfo {
public:
    virtual ~TypeInfo() = default;
    virtual void Read(FieldReader& in, void* value) const = 0;
    virtual void Write(FieldWriter& out, const void* value) const = 0;
    virtual void Copy(const void* from, void* to, CopyContext& context) const = 0;
};

}  // namespace engine
