/*
 * Moves field values between memory and a JSON tree. The reader keeps a stack of nodes: At sets
 * the first, Enter and Leave move down and up, and each read checks the top node and throws a
 * ContentError with the full path if it does not fit. References and deferred checks go into the
 * shared PendingBinds to be run later. The writer sends every value through Put, which places it
 * in the innermost open list or map, and Take hands out the finished tree.
 */
#include "engine/registry/json_archive.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>

#include "engine/registry/registry.h"

namespace engine {

// The registry and the pending binds are held by reference and must outlive the reader.
JsonReader::JsonReader(Registry& registry, std::string file, PendingBinds& binds)
    : _registry(registry), _file(std::move(file)), _binds(binds) {}

// Must be called before any read, since Node() looks at the top of the stack. Clearing also drops
// frames left behind when a failure was thrown between Enter and Leave. The node is kept by
// address, so the tree must stay alive and unchanged meanwhile.
void JsonReader::At(const Json& node, std::string objectPath, std::string component) {
    _stack.clear();
    _stack.push_back({&node, ""});
    _object = std::move(objectPath);
    _component = std::move(component);
}

std::string JsonReader::Context() const {
    std::string text = _file;
    if (!_object.empty() || _stack.size() > 1 || !_component.empty()) text += fmt::format(": object \"{}\"", _object);
    if (!_component.empty()) text += ": component " + _component;
    std::string field;
    for (const Frame& frame : _stack)
        field += frame.segment;
    // The first member brings a leading dot: segments "", ".keys" and "[3]" join to ".keys[3]",
    // shown as "keys[3]".
    if (!field.empty() && field.front() == '.') field.erase(0, 1);
    if (!field.empty()) text += fmt::format(": field \"{}\"", field);
    return text;
}

// Does not return, which is why the checks in this class need no else after calling it or
// Expected.
void JsonReader::Fail(std::string_view problem) {
    throw ContentError(fmt::format("{}: {}", Context(), problem));
}

void JsonReader::Expected(const char* what) {
    const Json& node = Node();
    std::string shown = node.dump();
    // Keeps messages short: a longer dump is cut to 37 characters plus three dots, 40 in all.
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    Fail(fmt::format("expected {}, found {}", what, shown));
}

NodeKind JsonReader::Kind() {
    switch (Node().type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            return NodeKind::Null;
        case Json::value_t::boolean:
            return NodeKind::Bool;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return NodeKind::Integer;
        case Json::value_t::number_float:
            return NodeKind::Number;
        case Json::value_t::string:
            return NodeKind::Text;
        case Json::value_t::array:
        case Json::value_t::binary:
            return NodeKind::List;
        case Json::value_t::object:
            return NodeKind::Map;
    }
    return NodeKind::Null;
}

bool JsonReader::ReadBool() {
    if (!Node().is_boolean()) Expected("true or false");
    return Node().get<bool>();
}

int64_t JsonReader::ReadInt(int64_t min, int64_t max) {
    const Json& node = Node();
    // Parsed numbers without a minus sign are stored unsigned and may exceed int64_t. Comparing
    // before the cast makes 9223372036854775808 fail instead of wrapping to a negative value.
    if (node.is_number_unsigned()) {
        const uint64_t value = node.get<uint64_t>();
        if (value > static_cast<uint64_t>(max)) Fail(fmt::format("{} is out of range {}..{}", value, min, max));
        return static_cast<int64_t>(value);
    }
    if (!node.is_number_integer()) Expected("a whole number");
    const int64_t value = node.get<int64_t>();
    if (value < min || value > max) Fail(fmt::format("{} is out of range {}..{}", value, min, max));
    return value;
}

uint64_t JsonReader::ReadUInt(uint64_t max) {
    const Json& node = Node();
    if (!node.is_number_integer()) Expected("a whole number");
    // is_number_integer accepts both signed and unsigned storage, so this second test is what
    // catches a parsed value such as -3.
    if (!node.is_number_unsigned()) Fail(fmt::format("{} is below 0", node.get<int64_t>()));
    const uint64_t value = node.get<uint64_t>();
    if (value > max) Fail(fmt::format("{} is out of range 0..{}", value, max));
    return value;
}

double JsonReader::ReadNumber() {
    if (!Node().is_number()) Expected("a number");
    return Node().get<double>();
}

std::string JsonReader::ReadText() {
    if (!Node().is_string()) Expected("a text");
    return Node().get<std::string>();
}

// Names go through the table. A plain number must be one of the table's values, except for flags,
// where any whole number is accepted because combinations have no entry of their own.
int64_t JsonReader::ReadEnum(const EnumTable& table) {
    const Json& node = Node();
    int64_t value = 0;
    if (node.is_string()) {
        const std::string text = node.get<std::string>();
        if (!table.Parse(text, value)) Fail(fmt::format("\"{}\" is not a name of {}", text, table.name));
        return value;
    }
    if (!node.is_number_integer()) Expected(table.flags ? "names joined by '|' or a number" : "a name or a number");
    value = node.get<int64_t>();
    if (!table.flags && !table.IsValue(value)) Fail(fmt::format("{} is not a value of {}", value, table.name));
    return value;
}

// The list must have exactly `count` entries. If a later one is not a number, the earlier ones are
// already in `out` when the error is thrown.
void JsonReader::ReadFloats(float* out, size_t count) {
    const Json& node = Node();
    if (!node.is_array() || node.size() != count) Expected(fmt::format("a list of {} numbers", count).c_str());
    for (size_t i = 0; i < count; ++i) {
        if (!node[i].is_number()) Expected(fmt::format("a list of {} numbers", count).c_str());
        out[i] = static_cast<float>(node[i].get<double>());
    }
}

Color JsonReader::ReadColor() {
    const Json& node = Node();
    if (node.is_string()) {
        const std::string text = node.get<std::string>();
        const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
        uint32_t bits = 0;
        const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), bits, 16);
        // Parsing must reach the end of the text, so "#12345G", which stops at the G, is refused.
        if (!shaped || error != std::errc() || end != text.data() + text.size())
            Fail(fmt::format("\"{}\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"", text));
        // Six digits get a full alpha appended: "#FF8000" becomes 0xFF8000FF, giving red 1, green
        // 128/255, blue 0 and alpha 1.
        if (text.size() == 7) bits = (bits << 8) | 0xFF;
        return {((bits >> 24) & 0xFF) / 255.0f, ((bits >> 16) & 0xFF) / 255.0f, ((bits >> 8) & 0xFF) / 255.0f,
                (bits & 0xFF) / 255.0f};
    }
    if (!node.is_array() || (node.size() != 3 && node.size() != 4)) Expected("a colour \"#RRGGBBAA\" or [r, g, b, a]");
    // Starting at 1 makes a three-number colour opaque.
    float rgba[4] = {1, 1, 1, 1};
    ReadFloats(rgba, node.size());
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// Only checks the node and counts; the position does not change, so there is nothing to close
// afterwards, unlike in the writer.
size_t JsonReader::BeginList() {
    if (!Node().is_array()) Expected("a list");
    return Node().size();
}

void JsonReader::Enter(size_t index) {
    _stack.push_back({&Node().at(index), fmt::format("[{}]", index)});
}

std::vector<std::string> JsonReader::BeginMap() {
    if (!Node().is_object()) Expected("an object {...}");
    std::vector<std::string> names;
    names.reserve(Node().size());
    for (const auto& [name, value] : Node().items())
        names.push_back(name);
    return names;
}

// find also answers end() on a node that is not an object, so that case fails with the same
// message.
void JsonReader::Enter(std::string_view member) {
    const Json& node = Node();
    auto it = node.find(std::string(member));
    if (it == node.end()) Fail(fmt::format("has no member \"{}\"", member));
    _stack.push_back({&*it, "." + std::string(member)});
}

// Call once per Enter. The frame set by At must stay, or Node() would read from an empty stack.
void JsonReader::Leave() {
    _stack.pop_back();
}

void JsonReader::ReadReference(std::function<std::string(Object&, std::string_view)> bind) {
    const Json& node = Node();
    // Nothing is queued for null, so the field keeps what the caller put there beforehand.
    if (node.is_null()) return;
    // The context is captured now because the stack will have moved on by the time the reference
    // is bound.
    PendingBinds::Reference pending{"", "", std::move(bind), Context()};
    if (node.is_string()) {
        pending.text = node.get<std::string>();
    } else if (node.is_object() && node.contains("object") && node["object"].is_string()) {
        // Unknown members are refused so that a misspelt "class" is not silently ignored.
        for (const auto& [name, value] : node.items())
            if (name != "object" && name != "class") Fail(fmt::format("a reference has no member \"{}\"", name));
        pending.text = node["object"].get<std::string>();
        if (node.contains("class")) {
            if (!node["class"].is_string()) Fail("a reference's \"class\" is a text");
            pending.className = node["class"].get<std::string>();
            if (!_registry.FindClass(pending.className)) Fail(fmt::format("unknown class \"{}\"", pending.className));
        }
    } else {
        Expected("a reference: \"#id\", \"Root/Child\", {\"object\": ..., \"class\": ...} or null");
    }
    if (pending.text.empty()) Fail("an empty reference; write null for none");
    _binds.references.push_back(std::move(pending));
}

void JsonReader::Defer(std::function<std::string()> check) {
    _binds.checks.push_back({std::move(check), Context()});
}

// Widening 0.1f directly would print as 0.10000000149011612; going through the text "0.1" gives
// the double that prints as 0.1.
Json ShortestFloat(float value) {
    char text[32];
    // to_chars writes no terminator, and strtod below needs one.
    const auto result = std::to_chars(text, text + sizeof text, value);
    *result.ptr = '\0';
    // The double nearest to the float's shortest text prints as that text again.
    return Json(std::strtod(text, nullptr));
}

JsonWriter::JsonWriter(Registry& registry, ReferenceName name) : _registry(registry), _name(std::move(name)) {}

// The open pointers aim into the tree being moved out, so they are dropped with it. Every list and
// map should be ended before this call.
Json JsonWriter::Take() {
    _hasRoot = false;
    _open.clear();
    return std::move(_root);
}

// The returned reference stays valid only until its parent gains another child. BeginList and
// BeginMap may store it because, while a container is open, new values go inside it and its parent
// does not grow.
Json& JsonWriter::Put(Json value) {
    if (_open.empty()) {
        _root = std::move(value);
        _hasRoot = true;
        return _root;
    }
    Json& top = *_open.back();
    if (top.is_array()) {
        top.push_back(std::move(value));
        return top.back();
    }
    // Writing the same key twice replaces the first value and keeps its place.
    Json& slot = top[_key];
    slot = std::move(value);
    return slot;
}

void JsonWriter::WriteFloat(float value) {
    Put(ShortestFloat(value));
}

void JsonWriter::WriteFloats(const float* values, size_t count) {
    Json list = Json::array();
    for (size_t i = 0; i < count; ++i)
        list.push_back(ShortestFloat(values[i]));
    Put(std::move(list));
}

void JsonWriter::BeginList() {
    _open.push_back(&Put(Json::array()));
}

void JsonWriter::BeginMap() {
    _open.push_back(&Put(Json::object()));
}

// Writes null when there is no target, no naming function or an empty name. Otherwise it gives a
// plain text, or an object with "object" and "class", the forms that ReadReference accepts.
void JsonWriter::WriteReference(const Object* target, std::string_view className) {
    const std::string name = target && _name ? _name(*target) : "";
    if (name.empty()) {
        Put(nullptr);
    } else if (className.empty()) {
        Put(name);
    } else {
        Put(Json{{"object", name}, {"class", std::string(className)}});
    }
}

}  // namespace engine
