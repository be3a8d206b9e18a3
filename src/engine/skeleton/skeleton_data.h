#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/color.h"
#include "engine/core/rect.h"

namespace engine {

class Texture;

// Cut-out figure data: a tree of bones, slots drawn in order (each on a bone, showing one attachment at a time),
// attachments that are pictures placed on their bone, skins that pick attachments per slot, and named animations.
// One unit is 100 art pixels, as for sprites. Angles are degrees, counter-clockwise; y is up.

struct BoneData {
    std::string name;
    int parent = -1;  // index of a bone listed earlier, -1 for a root
    glm::vec2 position{0.0f};
    float rotation = 0.0f;
    glm::vec2 scale{1.0f};
    float length = 0.0f;  // only for tools and tests: where the bone's tip is along its x axis
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the set-up pose; empty for none
    Color color = Color::White();
};

/// A picture placed on a slot's bone. `image` indexes SkeletonData::Images(); -1 draws a plain box of `size`.
struct AttachmentData {
    std::string name;
    int image = -1;
    glm::vec2 offset{0.0f};  // of the pivot from the bone's origin, in the bone's space
    float rotation = 0.0f;
    glm::vec2 scale{1.0f};
    glm::vec2 pivot{0.5f};  // 0..1 across the picture from its lower-left corner
    glm::vec2 size{0.0f};   // in units at scale 1 (a picture's own size unless authored)
    Color color = Color::White();
};

/// Orders (key, name) pairs by key then name text, so lookups can pass views and allocate nothing.
struct PairTextLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        if (a.first != b.first) return a.first < b.first;
        return std::string_view(a.second) < std::string_view(b.second);
    }
};

/// A named set of attachments by slot and attachment name. The slot's current attachment name is looked up in the
/// skeleton's active skins, the last one first, then in the default skin: so a skin can change a part's shape (its
/// own "head" picture) or show a part no other skin has (a hat slot left empty by default).
struct SkinData {
    std::string name;
    std::map<std::pair<int, std::string>, int, PairTextLess> attachments;  // (slot, name) -> index into Attachments()

    int Find(int slot, std::string_view attachment) const;
};

/// How a value moves from one key to the next.
struct KeyCurve {
    enum class Kind : uint8_t { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    glm::vec4 controls{0.0f};  // bezier: (x1, y1, x2, y2), x in 0..1 of the time between keys, y in 0..1 of the value

    /// Eased fraction 0..1 for a time fraction 0..1.
    float Apply(float fraction) const;
};

struct VectorKey {
    float time = 0.0f;
    glm::vec2 value{0.0f};  // rotate: x only
    KeyCurve curve;
};

/// Keys of one bone property. Rotate and translate add to the set-up pose; scale multiplies it.
struct BoneTimeline {
    enum class Property : uint8_t { Rotate, Translate, Scale };
    int bone = 0;
    Property property = Property::Rotate;
    std::vector<VectorKey> keys;

    glm::vec2 Sample(float time) const;
};

struct AttachmentKey {
    float time = 0.0f;
    std::string attachment;  // empty hides the slot
};
struct ColorKey {
    float time = 0.0f;
    Color color;
    KeyCurve curve;
};
struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> attachments;
    std::vector<ColorKey> colors;

    Color SampleColor(float time) const;
    /// The attachment key in force at `time`, or null before the first.
    const AttachmentKey* AttachmentAt(float time) const;
};

struct DrawOrderKey {
    float time = 0.0f;
    std::vector<int> order;  // slot indices back to front; empty: the set-up order
};

struct EventKey {
    float time = 0.0f;
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string text;
};

struct AnimationData {
    std::string name;
    float duration = 0.0f;  // seconds; the last key's time unless authored longer
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<DrawOrderKey> drawOrder;
    std::vector<EventKey> events;  // by time
};

/// One picture the attachments use: a file under the asset folder and its size in art pixels.
struct ImageData {
    std::string resource;  // "characters/lantern_kid/head.svg"
    glm::vec2 artPixels{50.0f};
    bool missing = false;  // drawn as a magenta square
};

/// The pictures of one figure rasterised into one texture at one scale, so a whole figure is one draw call.
struct AtlasPage {
    std::shared_ptr<Texture> texture;
    std::vector<Rect> uvs;  // by image; the last entry is a white cell for boxes
    float pixelsPerUnit = 0.0f;
};

/// Shared, read-only figure data (one per file per run), loadable through the asset catalogue.
class SkeletonData : public Asset {
public:
    /// The catalogue entry type that loads one.
    static constexpr const char* kTypeName = "engine::SkeletonData";

    /// The figure in `resource` ("characters/lantern_kid/lantern_kid.json"), cached per run. Null with `error` set
    /// (and one logged line) when it is missing or malformed; a later call tries again.
    static std::shared_ptr<SkeletonData> Load(const std::string& resource, std::string& error);
    /// A figure from JSON text, not cached. Image paths are taken relative to `folder`. Null with `error` set.
    static std::shared_ptr<SkeletonData> Parse(std::string_view text, const std::string& folder, std::string& error);

    const std::string& Name() const { return _name; }
    const std::vector<BoneData>& Bones() const { return _bones; }
    const std::vector<SlotData>& Slots() const { return _slots; }
    const std::vector<AttachmentData>& Attachments() const { return _attachments; }
    const std::vector<SkinData>& Skins() const { return _skins; }
    const std::vector<AnimationData>& Animations() const { return _animations; }
    const std::vector<ImageData>& Images() const { return _images; }

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
    const SkinData* DefaultSkin() const { return _skins.empty() ? nullptr : &_skins.front(); }
    const AnimationData* FindAnimation(std::string_view name) const;
    /// Crossfade seconds from one animation to another: the authored pair, else the data's default.
    float MixDuration(std::string_view from, std::string_view to) const;

    /// The pictures rasterised for drawing at `pixelsPerUnit` (screen pixels per unit), in steps of the square
    /// root of two so a figure that grows slowly is redrawn a few times only. Made on first use.
    const AtlasPage& PageFor(float pixelsPerUnit) const;

private:
    std::string _name;
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<AttachmentData> _attachments;
    std::vector<SkinData> _skins;  // "default" first
    std::vector<AnimationData> _animations;
    std::vector<ImageData> _images;
    std::map<std::pair<std::string, std::string>, float, PairTextLess> _mixes;
    float _defaultMix = 0.0f;
    mutable std::map<int, AtlasPage> _pages;  // by bucket

    friend struct SkeletonDataReader;
};

}  // namespace engine
