#include "content/content_names.h"

#include <fmt/format.h>

#include <utility>

namespace content_test {
namespace {

// A writer that keeps the leaves instead of text. Lists and maps push a frame; a value takes the pending key (in a
// map) or "[]" (in a list) as its last path part.
class LeafWriter final : public engine::FieldWriter {
public:
    explicit LeafWriter(engine::Registry& registry) : _registry(registry) {}

    engine::Registry& GetRegistry() override { return _registry; }
    void WriteNull() override { Add(""); }
    void WriteBool(bool value) override { Add(value ? "true" : "false"); }
    void WriteInt(int64_t value) override { Add(std::to_string(value)); }
    void WriteUInt(uint64_t value) override { Add(std::to_string(value)); }
    void WriteFloat(float value) override { Add(fmt::format("{}", value)); }
    void WriteDouble(double value) override { Add(fmt::format("{}", value)); }
    void WriteText(std::string_view value) override { Add(std::string(value)); }
    void WriteAssetPath(std::type_index type, std::string_view path) override { Add(std::string(path), type); }
    void WriteFloats(const float*, size_t) override { Add(""); }
    void WriteReference(const engine::Object*, std::string_view) override { Add(""); }

    void BeginList() override { Push(true); }
    void EndList() override { _frames.pop_back(); }
    void BeginMap() override { Push(false); }
    void Key(std::string_view name) override { _pendingKey = std::string(name); }
    void EndMap() override { _frames.pop_back(); }

    std::vector<Leaf> leaves;

private:
    struct Frame {
        std::string path;
        bool list;
    };

    // The path of the value about to be written, which consumes the pending key.
    std::string Here() {
        if (_frames.empty()) return std::exchange(_pendingKey, {});
        const Frame& top = _frames.back();
        if (top.list) return top.path + "[]";
        const std::string key = std::exchange(_pendingKey, {});
        return top.path.empty() ? key : top.path + "." + key;
    }
    void Push(bool list) { _frames.push_back({Here(), list}); }
    void Add(std::string text, std::optional<std::type_index> asset = std::nullopt) {
        const bool inList = !_frames.empty() && _frames.back().list;
        const std::string key = inList ? std::string() : _pendingKey;
        leaves.push_back({Here(), key, std::move(text), asset});
    }

    engine::Registry& _registry;
    std::vector<Frame> _frames;
    std::string _pendingKey;
};

}  // namespace

std::vector<Leaf> LeavesOf(engine::Registry& registry, const engine::ClassInfo& type, const void* self) {
    LeafWriter writer(registry);
    writer.BeginMap();
    type.WriteFields(writer, self);
    writer.EndMap();
    return std::move(writer.leaves);
}

}  // namespace content_test
