/*
 * Reads a figure's JSON into shared data, samples its animation keys and packs its pictures into
 * texture pages. Load finds the file and keeps the result by resource path; Parse runs the reader,
 * which turns names into indices as it goes, so bones are read before slots, slots before skins,
 * and all of them before animations. Problems in the file's structure are thrown inside the reader
 * and come out of Parse as an error text, while a missing picture is logged and the figure still
 * loads. Pages are built on first request in PageFor, one for each resolution step, from the
 * images and attachments the reader collected.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/gfx/gl/asset_file.h"
#include "engine/gfx/texture.h"
#include "engine/task/at_once.h"

// The file format, all lengths in units (100 art pixels), angles in degrees:
// {
//   "defaultMix": 0.15, "mixes": [{"from": "idle", "to": "run", "duration": 0.1}],
//   "bones": [{"name": "root"}, {"name": "hip", "parent": "root", "x": 0, "y": 0.9, "rotation": 90,
//              "scaleX": 1, "scaleY": 1, "length": 0.3}],
//   "slots": [{"name": "leg_back", "bone": "hip", "attachment": "leg", "color": "#ffffff"}],   (back to front)
//   "skins": {"default": {"leg_back": {"leg": {"image": "leg.svg", "x": 0, "y": 0, "rotation": 0,
//              "scaleX": 1, "scaleY": 1, "pivot": [0.5, 1], "width": 0.3, "height": 0.6}}}, "hat": {...}},
//   "animations": {"idle": {"duration": 2,
//      "bones": {"hip": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"}],
//                        "translate": [{"time": 0, "x": 0, "y": 0, "curve": [0.25, 0, 0.75, 1]}],
//                        "scale": [{"time": 0, "x": 1, "y": 1}]}},
//      "slots": {"eye": {"attachment": [{"time": 0, "name": "eye_open"}], "color": [{"time": 0, "color": "#fff"}]}},
//      "drawOrder": [{"time": 0.5, "order": ["arm_front", "leg_back"]}],
//      "events": [{"time": 0.25, "name": "step", "int": 1, "float": 0.5, "string": "left"}]}}
// }
// Images are relative to the file's folder. A draw-order key lists slots back to front; the slots it leaves out keep
// their set-up order behind them.

namespace engine {

using Json = nlohmann::json;

namespace {

// Holds successful loads only, so a figure that failed is tried afresh at the next request.
struct SkeletonCache {
    std::unordered_map<std::string, std::shared_ptr<SkeletonData>> byResource;
};

// Absent and null both mean the fallback, but a value of the wrong type throws, so a quoted number
// in the file is reported instead of quietly becoming the default.
float Num(const Json& node, const char* key, float fallback) {
    auto found = node.find(key);
    if (found == node.end() || found->is_null()) return fallback;
    if (!found->is_number()) throw std::runtime_error(std::string("'") + key + "' must be a number");
    return found->get<float>();
}

std::string Text(const Json& node, const char* key, const std::string& fallback = {}) {
    auto found = node.find(key);
    if (found == node.end() || found->is_null()) return fallback;
    if (!found->is_string()) throw std::runtime_error(std::string("'") + key + "' must be text");
    return found->get<std::string>();
}

Color ParseColor(const Json& node) {
    if (node.is_array() && (node.size() == 3 || node.size() == 4))
        return {node[0].get<float>(), node[1].get<float>(), node[2].get<float>(),
                node.size() == 4 ? node[3].get<float>() : 1.0f};
    if (node.is_string()) {
        std::string hex = node.get<std::string>();
        if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
        // Short forms are widened step by step to eight digits: "f80" becomes "ff8800" and then
        // "ff8800ff", which is fully opaque.
        if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
        if (hex.size() == 6) hex += "ff";
        // The digits are checked first because stoul stops at the first character it cannot read
        // and would accept a text that is only partly hexadecimal.
        if (hex.size() == 8 && hex.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
            return Color::FromHex(static_cast<unsigned>(std::stoul(hex, nullptr, 16)));
    }
    throw std::runtime_error("a colour must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]: " + node.dump());
}

// Only an absent key gives the fallback. Unlike Num and Text, a null here goes on to ParseColor
// and throws.
Color ColorOr(const Json& node, const char* key, Color fallback) {
    auto found = node.find(key);
    return found == node.end() ? fallback : ParseColor(*found);
}

KeyCurve ParseCurve(const Json& node) {
    KeyCurve curve;
    auto found = node.find("curve");
    if (found == node.end() || (found->is_string() && *found == "linear")) return curve;
    if (found->is_string() && *found == "stepped") {
        curve.kind = KeyCurve::Kind::Stepped;
        return curve;
    }
    if (found->is_array() && found->size() == 4) {
        curve.kind = KeyCurve::Kind::Bezier;
        curve.controls = {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>(),
                          (*found)[3].get<float>()};
        // Only the x values are clamped. The y values may leave 0..1, which lets a curve overshoot
        // its target value and come back.
        curve.controls.x = std::clamp(curve.controls.x, 0.0f, 1.0f);
        curve.controls.z = std::clamp(curve.controls.z, 0.0f, 1.0f);
        return curve;
    }
    throw std::runtime_error("a curve is \"linear\", \"stepped\" or [x1, y1, x2, y2]: " + found->dump());
}

// By time, keys of equal time keeping their authored order (insertion sort: key lists are short).
template <class Key>
void SortKeys(std::vector<Key>& keys) {
    // The comparison is strict, so a key never passes another of the same time. With times 0, 0.5,
    // 0.5, 0.2 the last key moves left past both 0.5 keys and stops after 0.
    for (size_t i = 1; i < keys.size(); ++i)
        for (size_t j = i; j > 0 && keys[j].time < keys[j - 1].time; --j)
            std::swap(keys[j], keys[j - 1]);
}

// The key index in force at `time`: the last key at or before it, -1 before the first.
template <class Key>
int KeyAt(const std::vector<Key>& keys, float time) {
    // Needs keys sorted by time. For keys at 0, 0.5 and 1 and a time of 0.5, the first later key
    // is index 2, so the result is 1. Where keys share a time, the last of them wins, which allows
    // a sudden jump at one instant.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return static_cast<int>(after - keys.begin()) - 1;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // Without this, a file at the top level would get picture paths that begin with a slash.
    if (folder.empty()) return name;
    return folder + "/" + name;
}

std::string FolderOf(const std::string& resource) {
    const size_t slash = resource.find_last_of('/');
    return slash == std::string::npos ? std::string() : resource.substr(0, slash);
}

constexpr int kMinBucket = 8;
constexpr int kMaxSide = 2048;  // one picture's raster, in pixels
constexpr int kPadding = 2;

// Rounds a resolution up to a step of about the square root of two, so that small changes of zoom
// share one page. A request of 20 passes 8, 11.3 and 16 and stops at 22.6, giving 23. Zero or less
// gives 8, and growth ends at 4096, so larger requests share that last page.
int Bucket(float pixelsPerUnit) {
    int size = kMinBucket;
    float exact = static_cast<float>(kMinBucket);
    while (exact < pixelsPerUnit && size < 4096) {
        exact *= 1.41421356f;
        size = static_cast<int>(std::ceil(exact));
    }
    return size;
}

}  // namespace

// Returns an index into the figure's attachment list, not into the skin. The -1 tells
// Skeleton::Resolve to go on to the next skin.
int SkinData::Find(int slot, std::string_view attachment) const {
    auto found = attachments.find(std::pair<int, std::string_view>(slot, attachment));
    return found == attachments.end() ? -1 : found->second;
}

float KeyCurve::Apply(float fraction) const {
    switch (kind) {
        case Kind::Linear:
            return fraction;
        case Kind::Stepped:
            // Holds the first key's value for the whole span; the jump comes when the next key's
            // time is reached.
            return fraction >= 1.0f ? 1.0f : 0.0f;
        case Kind::Bezier:
            break;
    }
    // Cubic from (0,0) through (x1,y1), (x2,y2) to (1,1): find u with x(u) = fraction by bisection (x is monotonic
    // because the control x values are clamped to 0..1), then read y(u).
    const float x1 = controls.x, y1 = controls.y, x2 = controls.z, y2 = controls.w;
    // The end points are 0 and 1, so the first Bernstein term vanishes and the last has the factor
    // 1. That leaves just the two control values as parameters, and the same function serves for x
    // and for y.
    auto bez = [](float a, float b, float u) {
        const float v = 1.0f - u;
        return 3.0f * v * v * u * a + 3.0f * v * u * u * b + u * u * u;
    };
    // The fraction itself is the first guess, which is exact for some curves and close for gentle
    // ones. With x controls 0.5 and 1 and a fraction of 0.5, x(0.5) is 0.6875, too far, so u drops
    // to 0.25; there x is about 0.37, too little, so u rises to 0.375. The 24 rounds bound the
    // work if the tolerance is not met.
    float lo = 0.0f, hi = 1.0f, u = fraction;
    for (int i = 0; i < 24; ++i) {
        const float x = bez(x1, x2, u);
        if (std::abs(x - fraction) < 1e-5f) break;
        if (x < fraction)
            lo = u;
        else
            hi = u;
        u = 0.5f * (lo + hi);
    }
    return bez(y1, y2, u);
}

// Times outside the keys hold the nearest end key's value, and no keys at all give the value that
// changes nothing: 1 for scale, 0 for the others. Angles are blended as plain numbers, so going
// from 350 to 10 turns back through 180 instead of taking the short way.
glm::vec2 BoneTimeline::Sample(float time) const {
    if (keys.empty()) return property == Property::Scale ? glm::vec2(1.0f) : glm::vec2(0.0f);
    const int at = KeyAt(keys, time);
    if (at < 0) return keys.front().value;
    if (at + 1 >= static_cast<int>(keys.size())) return keys.back().value;
    const VectorKey& a = keys[at];
    const VectorKey& b = keys[at + 1];
    const float span = b.time - a.time;
    // The curve belongs to the earlier key and shapes the way to the next one. With keys at 1 and
    // 3 holding 10 and 30, a time of 1.5 is a fraction of 0.25, and a linear curve gives 15.
    const float f = span > 0.0f ? a.curve.Apply((time - a.time) / span) : 1.0f;
    return a.value + (b.value - a.value) * f;
}

// Needs at least one colour key, unlike BoneTimeline::Sample, which accepts none. The reader also
// stores slot timelines that hold only attachment keys, so callers must check `colors` first.
Color SlotTimeline::SampleColor(float time) const {
    const int at = KeyAt(colors, time);
    if (at < 0) return colors.front().color;
    if (at + 1 >= static_cast<int>(colors.size())) return colors.back().color;
    const ColorKey& a = colors[at];
    const ColorKey& b = colors[at + 1];
    const float span = b.time - a.time;
    return Lerp(a.color, b.color, span > 0.0f ? a.curve.Apply((time - a.time) / span) : 1.0f);
}

// Null means that no key has been reached yet. That differs from a key with an empty name, which
// is a real key and makes the slot show nothing. The pointer leads into the timeline's own list.
const AttachmentKey* SlotTimeline::AttachmentAt(float time) const {
    const int at = KeyAt(attachments, time);
    return at < 0 ? nullptr : &attachments[at];
}

// Fills one SkeletonData in place. Its lookups throw with `where` in front, so a misspelt bone or
// slot name is reported together with the skin or animation that used it.
struct SkeletonDataReader {
    SkeletonData& data;
    std::string folder;
    std::unordered_map<std::string, int> imageIndex;

    int Bone(const std::string& name, const std::string& where) {
        const int index = data.FindBone(name);
        if (index < 0) throw std::runtime_error(where + ": no bone named '" + name + "'");
        return index;
    }
    int Slot(const std::string& name, const std::string& where) {
        const int index = data.FindSlot(name);
        if (index < 0) throw std::runtime_error(where + ": no slot named '" + name + "'");
        return index;
    }

    int Image(const std::string& file) {
        const std::string resource = JoinPath(folder, file);
        // Attachments that use the same file share one image entry, so the picture is measured
        // once and takes one place in a page.
        if (auto found = imageIndex.find(resource); found != imageIndex.end()) return found->second;
        ImageData image;
        image.resource = resource;
        // The picture's own size tells its size in units: an SVG says it, and anything else is read to learn it.
        std::filesystem::path path;
        std::string error;
        std::shared_ptr<Texture> native;
        int width = 0, height = 0;
        bool sized = false;
        if (gl::AssetFile(resource, path, error)) {
            const bool svg = path.extension() == ".svg";
            sized = svg && std::filesystem::is_regular_file(path) && Texture::SvgSize(path.string(), width, height);
            // An SVG whose size cannot be read is rasterised instead, and its size taken from the
            // result. The raster serves only for measuring and is dropped when this method
            // returns.
            if (!sized)
                native = svg ? Texture::FromSvg(path.string(), 0, 0, error) : Texture::FromFile(path.string(), error);
        }
        if (sized) {
            image.artPixels = {width, height};
        } else if (native) {
            image.artPixels = {native->Width(), native->Height()};
        } else {
            Log::Error("Missing picture {}: {}", resource, error);
            image.missing = true;
        }
        // A missing picture is added too, so the attachment gets a valid index; PageFor gives such
        // an entry a magenta box.
        data._images.push_back(image);
        const int index = static_cast<int>(data._images.size()) - 1;
        imageIndex.emplace(resource, index);
        return index;
    }

    void Read(const Json& root) {
        if (!root.is_object()) throw std::runtime_error("the file must hold an object");
        data._defaultMix = Num(root, "defaultMix", 0.0f);

        for (const Json& node : root.value("bones", Json::array())) {
            BoneData bone;
            bone.name = Text(node, "name");
            if (bone.name.empty()) throw std::runtime_error("a bone has no name");
            if (data.FindBone(bone.name) >= 0) throw std::runtime_error("two bones are named '" + bone.name + "'");
            const std::string parent = Text(node, "parent");
            // The parent is looked up before this bone is added, so it must stand earlier in the
            // file. This rules out loops and a bone being its own parent, and gives the
            // parents-first order on which the world transforms depend.
            if (!parent.empty()) bone.parent = Bone(parent, "bone '" + bone.name + "'");
            bone.position = {Num(node, "x", 0.0f), Num(node, "y", 0.0f)};
            bone.rotation = Num(node, "rotation", 0.0f);
            bone.scale = {Num(node, "scaleX", 1.0f), Num(node, "scaleY", 1.0f)};
            bone.length = Num(node, "length", 0.0f);
            data._bones.push_back(std::move(bone));
        }
        if (data._bones.empty()) throw std::runtime_error("a figure needs at least one bone");

        for (const Json& node : root.value("slots", Json::array())) {
            SlotData slot;
            slot.name = Text(node, "name");
            if (slot.name.empty()) throw std::runtime_error("a slot has no name");
            if (data.FindSlot(slot.name) >= 0) throw std::runtime_error("two slots are named '" + slot.name + "'");
            // A slot without a bone fails here as well: the missing text is empty, and no bone can
            // have an empty name.
            slot.bone = Bone(Text(node, "bone"), "slot '" + slot.name + "'");
            // Not checked against the skins, which are read later. A name that no skin has simply
            // resolves to nothing when the slot is drawn.
            slot.attachment = Text(node, "attachment");
            slot.color = ColorOr(node, "color", Color::White());
            data._slots.push_back(std::move(slot));
        }

        // The default skin goes first whatever order the file lists skins in.
        const Json skins = root.value("skins", Json::object());
        // Added even if the file has no such skin, so the first entry is the default skin in every
        // parsed figure.
        data._skins.push_back(SkinData{"default", {}});
        if (auto found = skins.find("default"); found != skins.end()) ReadSkin(*found, data._skins.front());
        for (auto it = skins.begin(); it != skins.end(); ++it) {
            if (it.key() == "default") continue;
            data._skins.push_back(SkinData{it.key(), {}});
            ReadSkin(it.value(), data._skins.back());
        }

        const Json animations = root.value("animations", Json::object());
        for (auto it = animations.begin(); it != animations.end(); ++it)
            ReadAnimation(it.key(), it.value());

        // A mix applies in one direction, and a later entry for the same pair replaces the earlier
        // one. An entry without a duration means 0, not the default mix. The names are not checked
        // against the animations.
        for (const Json& node : root.value("mixes", Json::array()))
            data._mixes[{Text(node, "from"), Text(node, "to")}] = Num(node, "duration", 0.0f);
    }

    // Attachments of all skins go into one list, and each skin maps a slot and a name to an index
    // there. Two skins can thus use the same name for different pictures, which is what makes
    // changing skins work.
    void ReadSkin(const Json& node, SkinData& skin) {
        for (auto slotIt = node.begin(); slotIt != node.end(); ++slotIt) {
            const int slot = Slot(slotIt.key(), "skin '" + skin.name + "'");
            for (auto it = slotIt.value().begin(); it != slotIt.value().end(); ++it) {
                const Json& a = it.value();
                AttachmentData attachment;
                attachment.name = it.key();
                const std::string image = Text(a, "image");
                if (!image.empty()) attachment.image = Image(image);
                attachment.offset = {Num(a, "x", 0.0f), Num(a, "y", 0.0f)};
                attachment.rotation = Num(a, "rotation", 0.0f);
                attachment.scale = {Num(a, "scaleX", 1.0f), Num(a, "scaleY", 1.0f)};
                if (auto pivot = a.find("pivot"); pivot != a.end())
                    attachment.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
                // A picture of 30 by 60 art pixels is 0.3 by 0.6 units. Width and height fall back
                // separately, so giving only a width of 0.6 yields 0.6 by 0.6 and does not keep
                // the proportions. A box without a picture is 0.1 on each side.
                const glm::vec2 own =
                    attachment.image >= 0 ? data._images[attachment.image].artPixels / 100.0f : glm::vec2(0.1f);
                attachment.size = {Num(a, "width", own.x), Num(a, "height", own.y)};
                attachment.color = ColorOr(a, "color", Color::White());
                data._attachments.push_back(std::move(attachment));
                skin.attachments[{slot, it.key()}] = static_cast<int>(data._attachments.size()) - 1;
            }
        }
    }

    void ReadAnimation(const std::string& name, const Json& node) {
        AnimationData animation;
        animation.name = name;
        // Collects the latest time of any key, in whatever list it stands, for the duration worked
        // out at the end.
        float last = 0.0f;
        const std::string where = "animation '" + name + "'";
        const Json bones = node.value("bones", Json::object());
        for (auto boneIt = bones.begin(); boneIt != bones.end(); ++boneIt) {
            const int bone = Bone(boneIt.key(), where);
            const std::pair<const char*, BoneTimeline::Property> properties[] = {
                {"rotate", BoneTimeline::Property::Rotate},
                {"translate", BoneTimeline::Property::Translate},
                {"scale", BoneTimeline::Property::Scale}};
            for (const auto& [key, property] : properties) {
                auto found = boneIt.value().find(key);
                if (found == boneIt.value().end()) continue;
                BoneTimeline timeline;
                timeline.bone = bone;
                timeline.property = property;
                for (const Json& k : *found) {
                    VectorKey vk;
                    vk.time = Num(k, "time", 0.0f);
                    // A scale key that gives only x must leave y at 1; a rest value of 0 would
                    // flatten the bone.
                    const float rest = property == BoneTimeline::Property::Scale ? 1.0f : 0.0f;
                    // A rotation uses x alone, so that all three properties can share one key
                    // type.
                    vk.value = property == BoneTimeline::Property::Rotate
                                   ? glm::vec2(Num(k, "angle", 0.0f), 0.0f)
                                   : glm::vec2(Num(k, "x", rest), Num(k, "y", rest));
                    vk.curve = ParseCurve(k);
                    last = std::max(last, vk.time);
                    timeline.keys.push_back(vk);
                }
                SortKeys(timeline.keys);
                // Bone timelines without keys are left out, so an empty list in the file does not
                // count as animating that property.
                if (!timeline.keys.empty()) animation.bones.push_back(std::move(timeline));
            }
        }
        const Json slots = node.value("slots", Json::object());
        for (auto slotIt = slots.begin(); slotIt != slots.end(); ++slotIt) {
            SlotTimeline timeline;
            timeline.slot = Slot(slotIt.key(), where);
            for (const Json& k : slotIt.value().value("attachment", Json::array())) {
                timeline.attachments.push_back({Num(k, "time", 0.0f), Text(k, "name")});
                last = std::max(last, timeline.attachments.back().time);
            }
            for (const Json& k : slotIt.value().value("color", Json::array())) {
                timeline.colors.push_back({Num(k, "time", 0.0f), ColorOr(k, "color", Color::White()), ParseCurve(k)});
                last = std::max(last, timeline.colors.back().time);
            }
            SortKeys(timeline.attachments);
            SortKeys(timeline.colors);
            animation.slots.push_back(std::move(timeline));
        }
        for (const Json& k : node.value("drawOrder", Json::array())) {
            DrawOrderKey key;
            key.time = Num(k, "time", 0.0f);
            for (const Json& slot : k.value("order", Json::array()))
                key.order.push_back(Slot(slot.get<std::string>(), where));
            if (!key.order.empty()) {
                // Slots the key leaves out keep their set-up order, behind the listed ones.
                std::vector<int> full;
                // With four slots and the order [2, 0], the unlisted 1 and 3 come first and the
                // result is [1, 3, 2, 0]. The stored key is then a complete back-to-front list. A
                // key with an empty order skips this and is stored empty.
                for (int s = 0; s < static_cast<int>(data._slots.size()); ++s)
                    if (std::find(key.order.begin(), key.order.end(), s) == key.order.end()) full.push_back(s);
                full.insert(full.end(), key.order.begin(), key.order.end());
                key.order = std::move(full);
            }
            last = std::max(last, key.time);
            animation.drawOrder.push_back(std::move(key));
        }
        SortKeys(animation.drawOrder);
        for (const Json& k : node.value("events", Json::array())) {
            EventKey event;
            event.time = Num(k, "time", 0.0f);
            event.name = Text(k, "name");
            event.intValue = static_cast<int>(Num(k, "int", 0.0f));
            event.floatValue = Num(k, "float", 0.0f);
            event.text = Text(k, "string");
            last = std::max(last, event.time);
            animation.events.push_back(std::move(event));
        }
        SortKeys(animation.events);
        // The written duration can lengthen an animation but not cut it: with the last key at 1.5,
        // a duration of 2 gives 2, while a duration of 1 gives 1.5.
        animation.duration = std::max(last, Num(node, "duration", 0.0f));
        data._animations.push_back(std::move(animation));
    }
};

// Returns null on failure and drops the half-filled data. The catch covers the JSON library's own
// exceptions too, such as broken syntax or a value of the wrong type. On success `error` is left
// as it was.
std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view text, const std::string& folder,
                                                  std::string& error) {
    auto data = std::make_shared<SkeletonData>();
    try {
        const Json root = Json::parse(text);
        SkeletonDataReader reader{*data, folder, {}};
        reader.Read(root);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    return data;
}

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& resource, std::string& error) {
    SkeletonCache& cache = PerRun<SkeletonCache>();
    if (auto found = cache.byResource.find(resource); found != cache.byResource.end()) return found->second;
    std::filesystem::path file;
    std::shared_ptr<SkeletonData> data;
    if (gl::AssetFile(resource, file, error)) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = "cannot open " + resource;
        } else {
            std::stringstream text;
            text << in.rdbuf();
            data = Parse(text.str(), FolderOf(resource), error);
        }
    }
    if (!data) {
        Log::Error("Cannot load figure {}: {}", resource, error);
        return nullptr;
    }
    // Parse does not know the resource, so the name is set here, before anyone can use the data;
    // log messages and the atlas page's label take it from there.
    data->_name = resource;
    cache.byResource.emplace(resource, data);
    return data;
}

// The reader calls this while the list is still growing, to find parents and refuse duplicates, so
// it sees just the bones added so far. Names are unique in a parsed figure, and the first match is
// the only one.
int SkeletonData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < _bones.size(); ++i)
        if (_bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into this object's own list, so whoever keeps it must keep the data alive as
// well, as Skeleton does through its shared pointer.
const SkinData* SkeletonData::FindSkin(std::string_view name) const {
    for (const SkinData& skin : _skins)
        if (skin.name == name) return &skin;
    return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const AnimationData& animation : _animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

// The order of the names matters: a mix written for idle to run is not used for run to idle, which
// gets the default.
float SkeletonData::MixDuration(std::string_view from, std::string_view to) const {
    auto found = _mixes.find(std::pair<std::string_view, std::string_view>(from, to));
    return found == _mixes.end() ? _defaultMix : found->second;
}

namespace {

// One picture's place in a page: rasterised from `file` at `asked` pixels (empty `file`: a plain `fill` box).
struct PageCell {
    int image = -1;  // -1: the white cell for boxes
    std::string file;
    // Kept beside `size` because the rasteriser may return another size than it was asked for, and
    // a later repaint has to ask with the same numbers.
    glm::ivec2 asked{0};
    glm::ivec2 size{0};  // as rasterised
    glm::ivec2 at{0};
    Color fill = Color::White();
};

bool IsSvg(const std::string& file) {
    return std::filesystem::path(file).extension() == ".svg";
}

// Rasterises every cell with a file, the SVGs several at once: a figure has a few dozen pictures, and each takes the
// rasteriser a while (bitmaps are only decoded, on the calling thread). Errors are the cells' own, in their order.
std::vector<std::shared_ptr<Texture>> RasteriseAll(const std::vector<PageCell>& cells,
                                                   std::vector<std::string>& errors) {
    std::vector<std::shared_ptr<Texture>> rasters(cells.size());
    errors.assign(cells.size(), {});
    for (size_t i = 0; i < cells.size(); ++i)
        if (!cells[i].file.empty() && !IsSvg(cells[i].file)) rasters[i] = Texture::FromFile(cells[i].file, errors[i]);
    // Each call writes only the raster and the error at its own index. Both lists got their full
    // length beforehand, so nothing is moved while the work runs.
    ForEachAtOnce(cells.size(), 4, [&](size_t i) {
        if (!cells[i].file.empty() && IsSvg(cells[i].file))
            rasters[i] = Texture::FromSvg(cells[i].file, cells[i].asked.x, cells[i].asked.y, errors[i]);
    });
    return rasters;
}

// Copies each cell's raster (or fill) to its place; both are stored bottom row first, so rows copy straight across.
void Paint(const std::vector<PageCell>& cells, const std::vector<std::shared_ptr<Texture>>& rasters, int width,
           std::vector<uint8_t>& pixels) {
    for (size_t i = 0; i < cells.size(); ++i) {
        const PageCell& c = cells[i];
        // The list of rasters can be shorter than the cells, because PageFor adds the white cell
        // after rasterising.
        const Texture* raster = i < rasters.size() ? rasters[i].get() : nullptr;
        // A raster of any other size would run over neighbouring cells or read past its own rows,
        // so the cell gets its fill colour instead.
        if (raster && raster->Width() == c.size.x && raster->Height() == c.size.y) {
            const std::vector<uint8_t>& from = raster->Pixels();
            // Four bytes a pixel: in a page 64 wide, a cell at (2, 2) starts at byte (2 * 64 + 2)
            // * 4 = 520.
            for (int row = 0; row < c.size.y; ++row)
                std::memcpy(&pixels[(static_cast<size_t>(c.at.y + row) * width + c.at.x) * 4],
                            &from[static_cast<size_t>(row) * c.size.x * 4], static_cast<size_t>(c.size.x) * 4);
            continue;
        }
        const uint8_t fill[4] = {static_cast<uint8_t>(c.fill.r * 255.0f), static_cast<uint8_t>(c.fill.g * 255.0f),
                                 static_cast<uint8_t>(c.fill.b * 255.0f), static_cast<uint8_t>(c.fill.a * 255.0f)};
        for (int row = 0; row < c.size.y; ++row)
            for (int col = 0; col < c.size.x; ++col)
                std::memcpy(&pixels[(static_cast<size_t>(c.at.y + row) * width + c.at.x + col) * 4], fill, 4);
    }
}

}  // namespace

const AtlasPage& SkeletonData::PageFor(float pixelsPerUnit) const {
    const int bucket = Bucket(pixelsPerUnit);
    if (auto found = _pages.find(bucket); found != _pages.end()) return found->second;

    // Each picture is rasterised at the largest size any attachment draws it, then packed on shelves, tallest first.
    std::vector<glm::vec2> drawn(_images.size(), glm::vec2(0.0f));
    // Width and height are maximised separately, so uses of 0.3 by 0.6 and 0.5 by 0.4 ask for 0.5
    // by 0.6. The absolute value is for attachments mirrored by a negative scale. Scaling by bones
    // is not counted.
    for (const AttachmentData& a : _attachments)
        if (a.image >= 0) drawn[a.image] = glm::max(drawn[a.image], glm::abs(a.size * a.scale));
    std::vector<PageCell> cells;
    for (size_t i = 0; i < _images.size(); ++i) {
        // A picture that no attachment draws falls back to its own size. At 23 pixels a unit, 0.3
        // by 0.6 units become 7 by 14 pixels, rounded up; the limits keep each side between 1 and
        // kMaxSide.
        const glm::vec2 units = drawn[i].x > 0.0f ? drawn[i] : _images[i].artPixels / 100.0f;
        glm::ivec2 size = glm::max(glm::ivec2(glm::ceil(units * static_cast<float>(bucket))), glm::ivec2(1));
        size = glm::min(size, glm::ivec2(kMaxSide));
        PageCell cell;
        cell.image = static_cast<int>(i);
        cell.asked = cell.size = size;
        cell.fill = Color(1.0f, 0.0f, 1.0f, 1.0f);
        if (!_images[i].missing) {
            std::filesystem::path path;
            std::string error;
            if (gl::AssetFile(_images[i].resource, path, error))
                cell.file = path.string();
            else
                Log::Error("Cannot rasterise {}: {}", _images[i].resource, error);
        }
        cells.push_back(std::move(cell));
    }
    std::vector<std::string> errors;
    const std::vector<std::shared_ptr<Texture>> rasters = RasteriseAll(cells, errors);
    int area = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (rasters[i]) {
            // The cell takes the raster's real size before packing. A bitmap is decoded without
            // being told the asked size, so the two can differ, and Paint insists on a match.
            cells[i].size = {rasters[i]->Width(), rasters[i]->Height()};
        } else if (!cells[i].file.empty()) {
            Log::Error("Cannot rasterise {}: {}", _images[i].resource, errors[i]);
            // Without a file the cell is painted with its fill, and later repaints neither try the
            // picture again nor report its error.
            cells[i].file.clear();
        }
        area += (cells[i].size.x + kPadding) * (cells[i].size.y + kPadding);
    }
    cells.push_back({});  // the white cell for boxes
    cells.back().size = {4, 4};
    // The white cell's share: 4 pixels plus 2 of padding on each axis, 6 * 6.
    area += 36;

    int width = 64;
    // Aims at a roughly square page with half as much room again for gaps. An area of 10000 asks
    // for 15000: 64 squared is 4096, 128 squared is 16384, so the width is 128.
    while (width * width < area * 3 / 2 && width < 8192)
        width *= 2;
    // A cell wider than that estimate still has to fit on a shelf with padding on both sides, so
    // the width may end up not being a power of two.
    for (const PageCell& c : cells)
        width = std::max(width, c.size.x + 2 * kPadding);
    std::vector<size_t> byHeight(cells.size());
    for (size_t i = 0; i < cells.size(); ++i)
        byHeight[i] = i;
    // With the tallest first, the first cell of a shelf sets its height and later ones waste
    // little. Equal heights are ordered by index because std::sort does not keep their order, and
    // the layout should not depend on that.
    std::sort(byHeight.begin(), byHeight.end(), [&](size_t a, size_t b) {
        return cells[a].size.y != cells[b].size.y ? cells[a].size.y > cells[b].size.y : a < b;
    });
    int x = kPadding, y = kPadding, shelf = 0;
    for (size_t i : byHeight) {
        PageCell& c = cells[i];
        // In a page 64 wide, a cell 30 wide goes to x = 2 and moves x to 34. A second one would
        // need 34 + 30 + 2 = 66, so it starts a new shelf above the tallest cell of this one.
        if (x + c.size.x + kPadding > width) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        c.at = {x, y};
        x += c.size.x + kPadding;
        shelf = std::max(shelf, c.size.y);
    }
    const int height = y + shelf + kPadding;

    AtlasPage page;
    page.pixelsPerUnit = static_cast<float>(bucket);
    page.texture = std::make_shared<Texture>(width, height, Color::Clear());
    // One entry for each image, at the image's own index, and a last one for plain boxes.
    page.uvs.assign(_images.size() + 1, Rect{});
    Paint(cells, rasters, width, page.texture->MutablePixels());
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (const PageCell& c : cells) {
        Rect uv{c.at.x / w, c.at.y / h, c.size.x / w, c.size.y / h};
        // The rectangle spans 1.5 to 2.5 pixels of the 4-pixel cell, which leaves 1.5 white pixels
        // on each side between it and the clear padding.
        if (c.image < 0) uv = {(c.at.x + 1.5f) / w, (c.at.y + 1.5f) / h, 1.0f / w, 1.0f / h};  // inside, no bleed
        page.uvs[c.image < 0 ? _images.size() : static_cast<size_t>(c.image)] = uv;
    }
    page.texture->Apply();
    // Once on the GPU the page keeps no pixels: they are rasterised and packed the same way again if asked for.
    page.texture->LetPixelsGo(
        [cells, width](std::vector<uint8_t>& pixels, std::string& error) {
            // Works on its own copy of the cells, since the local list is gone by the time this
            // runs. The copy holds the packed places and sizes, so the repainted pixels still
            // match the stored uvs.
            std::vector<std::string> errors;
            const std::vector<std::shared_ptr<Texture>> again = RasteriseAll(cells, errors);
            for (const std::string& e : errors)
                if (!e.empty()) error = e;
            // Painted even after an error: cells whose raster failed get their fill colour, the
            // others their picture, and the result reports the failure.
            Paint(cells, again, width, pixels);
            return error.empty();
        },
        _name + " atlas page");
    return _pages.emplace(bucket, std::move(page)).first->second;
}

}  // namespace engine
