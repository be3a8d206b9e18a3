#pragma once

// The JSON side of the field archive. Include only from source files: it brings in the whole JSON library.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/registry/archive.h"

namespace engine {

using Json = nlohmann::ordered_json;

/// References and checks waiting for the whole file to exist; the builder resolves them by the file's own scope.
struct PendingBinds {
    struct Reference {
        std::string text;       // "#id" or "Root/Child"
        std::string className;  // "" or the component class named with the reference
        std::function<std::string(Object&, std::string_view)> bind;
        std::string context;  // "file: object ...: field ..." for the error
    };
    struct Check {
        std::function<std::string()> check;
        std::string context;
    };
    std::vector<Reference> references;
    std::vector<Check> checks;
};

/// Reads fields from a JSON tree. The file, object path and component it reports are set by the caller.
class JsonReader final : public FieldReader {
public:
    JsonReader(Registry& registry, std::string file, PendingBinds& binds);

    /// Stands on `node` with an empty field path, reporting the object and component given.
    void At(const Json& node, std::string objectPath, std::string component = "");
    std::string Context() const;
    const Json& Node() const { return *_stack.back().node; }

    Registry& GetRegistry() override { return _registry; }
    [[noreturn]] void Fail(std::string_view problem) override;
    NodeKind Kind() override;
    bool ReadBool() override;
    int64_t ReadInt(int64_t min, int64_t max) override;
    uint64_t ReadUInt(uint64_t max) override;
    double ReadNumber() override;
    std::string ReadText() override;
    int64_t ReadEnum(const EnumTable& table) override;
    void ReadFloats(float* out, size_t count) override;
    Color ReadColor() override;
    size_t BeginList() override;
    void Enter(size_t index) override;
    std::vector<std::string> BeginMap() override;
    void Enter(std::string_view member) override;
    void Leave() override;
    void ReadReference(std::function<std::string(Object&, std::string_view)> bind) override;
    void Defer(std::function<std::string()> check) override;

private:
    struct Frame {
        const Json* node;
        std::string segment;  // ".name" or "[3]"; empty for the frame the caller set
    };
    [[noreturn]] void Expected(const char* what);

    Registry& _registry;
    std::string _file;
    std::string _object;
    std::string _component;
    PendingBinds& _binds;
    std::vector<Frame> _stack;
};

/// Writes fields into a JSON tree; floats by their shortest text, references through `name` (null when it answers
/// "").
class JsonWriter final : public FieldWriter {
public:
    using ReferenceName = std::function<std::string(const Object&)>;
    JsonWriter(Registry& registry, ReferenceName name);

    /// The value written since construction (or since the last Take).
    Json Take();

    Registry& GetRegistry() override { return _registry; }
    void WriteNull() override { Put(nullptr); }
    void WriteBool(bool value) override { Put(value); }
    void WriteInt(int64_t value) override { Put(value); }
    void WriteUInt(uint64_t value) override { Put(value); }
    void WriteFloat(float value) override;
    void WriteDouble(double value) override { Put(value); }
    void WriteText(std::string_view value) override { Put(std::string(value)); }
    void WriteFloats(const float* values, size_t count) override;
    void BeginList() override;
    void EndList() override { _open.pop_back(); }
    void BeginMap() override;
    void Key(std::string_view name) override { _key = name; }
    void EndMap() override { _open.pop_back(); }
    void WriteReference(const Object* target, std::string_view className) override;

private:
    Json& Put(Json value);

    Registry& _registry;
    ReferenceName _name;
    Json _root;
    bool _hasRoot = false;
    std::vector<Json*> _open;
    std::string _key;
};

/// A float as the JSON number with the shortest text that reads back to the same float.
Json ShortestFloat(float value);

}  // namespace engine
