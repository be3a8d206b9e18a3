/*
 * Turns bone poses, slot states and active skins into the coloured quads that make up a figure.
 * Local poses become world matrices in UpdateWorldTransforms; ForEachPart then hands each slot in
 * draw order to MakePart, which finds the attachment through the skins and places its corners with
 * those matrices. The matrices are stored, so after a change of pose or flip they must be updated
 * before parts, bounds or bone positions are read. Active skins are held both as names and as raw
 * pointers into the shared data, and the pointers are looked up again whenever the names or the
 * data change.
 */
#include "engine/skeleton/skeleton.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

glm::mat3 LocalMatrix(const BonePose& pose) {
    const float radians = glm::radians(pose.rotation);
    // A pose turned 90 degrees with scale (2, 1) gives the x column (0, 2) and the y column (-1,
    // 0): scale stretches along the bone's own axes, before the turn.
    const float c = std::cos(radians), s = std::sin(radians);
    // Columns: x axis, y axis, translation (translate * rotate * scale).
    return glm::mat3(glm::vec3(c * pose.scale.x, s * pose.scale.x, 0.0f),
                     glm::vec3(-s * pose.scale.y, c * pose.scale.y, 0.0f), glm::vec3(pose.position, 1.0f));
}

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    SetData(_data);
}

void Skeleton::SetData(std::shared_ptr<const SkeletonData> data) {
    _data = std::move(data);
    _poses.assign(_data->Bones().size(), BonePose{});
    _world.assign(_data->Bones().size(), glm::mat3(1.0f));
    _setupWorld.assign(_data->Bones().size(), glm::mat3(1.0f));
    _slots.assign(_data->Slots().size(), SlotPose{});
    // Skins the new data does not have are dropped without a word: a figure swap is allowed to lose a hat.
    std::vector<std::string> kept;
    for (const std::string& name : _skinNames)
        if (_data->FindSkin(name)) kept.push_back(name);
    _skinNames = std::move(kept);
    // Must come after `_data` is replaced: the old pointers lead into the former data, which may
    // be freed once its last owner lets go.
    ResolveSkins();
    SetToSetupPose();
    UpdateWorldTransforms();
}

bool Skeleton::SetSkin(std::string_view name) {
    return SetSkins({std::string(name)});
}

bool Skeleton::SetSkins(const std::vector<std::string>& names) {
    bool all = true;
    _skinNames.clear();
    for (const std::string& name : names) {
        // Resolve falls back to the default skin by itself. Listing it here would let it win over
        // skins named before it, so it is skipped and still counts as found.
        if (name.empty() || name == "default") continue;
        if (!_data->FindSkin(name)) {
            Log::Error("Figure {} has no skin '{}'", _data->Name(), name);
            all = false;
            continue;
        }
        _skinNames.push_back(name);
    }
    ResolveSkins();
    return all;
}

void Skeleton::ResolveSkins() {
    _skins.clear();
    for (const std::string& name : _skinNames)
        _skins.push_back(_data->FindSkin(name));
    // Another skin can show a picture of another size or offset, so the stored set-up bounds no
    // longer hold.
    _setupBoundsValid = false;
}

const AttachmentData* Skeleton::Resolve(int slot, std::string_view attachment) const {
    if (attachment.empty()) return nullptr;
    for (auto it = _skins.rbegin(); it != _skins.rend(); ++it)
        if (int found = (*it)->Find(slot, attachment); found >= 0) return &_data->Attachments()[found];
    if (const SkinData* fallback = _data->DefaultSkin())
        if (int found = fallback->Find(slot, attachment); found >= 0) return &_data->Attachments()[found];
    return nullptr;
}

const AttachmentData* Skeleton::Attachment(int slot) const {
    return Resolve(slot, _slots[slot].attachment);
}

void Skeleton::SetToSetupPose() {
    const auto& bones = _data->Bones();
    for (size_t i = 0; i < bones.size(); ++i)
        _poses[i] = {bones[i].position, bones[i].rotation, bones[i].scale};
    SetSlotsToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    const auto& slots = _data->Slots();
    for (size_t i = 0; i < slots.size(); ++i)
        _slots[i] = {slots[i].attachment, slots[i].color};
    _drawOrder.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i)
        _drawOrder[i] = static_cast<int>(i);
}

void Skeleton::UpdateWorldTransforms() {
    const glm::mat3 flip =
        _flipX ? glm::mat3(glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)) : glm::mat3(1.0f);
    const auto& bones = _data->Bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        const glm::mat3 local = LocalMatrix(_poses[i]);
        // Reads the parent's matrix from this same pass, so a parent must have a lower index than
        // its children. The flip is applied to root bones alone and reaches the rest through their
        // parents; applying it to each bone would mirror children twice.
        _world[i] = bones[i].parent < 0 ? flip * local : _world[bones[i].parent] * local;
    }
}

float Skeleton::BoneWorldRotation(int bone) const {
    const glm::vec3 axis = _world[bone][0];
    // The flip shows in the result: a root bone turned 30 degrees has the axis (0.87, 0.5), which
    // becomes (-0.87, 0.5) when flipped, and so reads as 150 degrees.
    return glm::degrees(std::atan2(axis.y, axis.x));
}

bool Skeleton::MakePart(int slot, std::string_view attachment, Color slotColor, const std::vector<glm::mat3>& world,
                        Part& part) const {
    const AttachmentData* a = Resolve(slot, attachment);
    if (!a) return false;
    const Color color = _tint * slotColor * a->color;
    if (color.a <= 0.0f) return false;
    const glm::mat3& bone = world[_data->Slots()[slot].bone];
    const float radians = glm::radians(a->rotation);
    const float c = std::cos(radians), s = std::sin(radians);
    const glm::mat3 place =
        bone * glm::mat3(glm::vec3(c * a->scale.x, s * a->scale.x, 0.0f),
                         glm::vec3(-s * a->scale.y, c * a->scale.y, 0.0f), glm::vec3(a->offset, 1.0f));
    // The pivot is a fraction of the size and lands on the attachment's offset. Pivot (0.5, 1)
    // with size (0.3, 0.6) gives corners from (-0.15, -0.6) to (0.15, 0), so the picture hangs
    // below that point.
    const glm::vec2 lo = -a->pivot * a->size;
    const glm::vec2 hi = lo + a->size;
    part.corners[0] = glm::vec2(place * glm::vec3(lo.x, lo.y, 1.0f));
    part.corners[1] = glm::vec2(place * glm::vec3(hi.x, lo.y, 1.0f));
    part.corners[2] = glm::vec2(place * glm::vec3(hi.x, hi.y, 1.0f));
    part.corners[3] = glm::vec2(place * glm::vec3(lo.x, hi.y, 1.0f));
    part.color = color;
    part.image = a->image;
    part.slot = slot;
    return true;
}

Rect Skeleton::Bounds() const {
    glm::vec2 lo(1e30f), hi(-1e30f);
    ForEachPart([&](const Part& part) {
        for (const glm::vec2& corner : part.corners) {
            lo = glm::min(lo, corner);
            hi = glm::max(hi, corner);
        }
    });
    // With no visible part the starting values are untouched and still crossed over, which is how
    // an empty figure is told from one of zero width.
    if (lo.x > hi.x) return {};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Skeleton::SetupBounds() const {
    if (!_setupBoundsValid) {
        // Measured unflipped: flipping mirrors every bone, and so every part, about the root's vertical axis.
        const auto& bones = _data->Bones();
        // Built from the data's set-up values in a matrix array of its own, so the running pose in
        // `_poses` and `_world` is left alone.
        for (size_t i = 0; i < bones.size(); ++i) {
            const glm::mat3 local = LocalMatrix({bones[i].position, bones[i].rotation, bones[i].scale});
            _setupWorld[i] = bones[i].parent < 0 ? local : _setupWorld[bones[i].parent] * local;
        }
        glm::vec2 lo(1e30f), hi(-1e30f);
        const auto& slots = _data->Slots();
        Part part;
        for (size_t i = 0; i < slots.size(); ++i) {
            if (!MakePart(static_cast<int>(i), slots[i].attachment, slots[i].color, _setupWorld, part)) continue;
            for (const glm::vec2& corner : part.corners) {
                lo = glm::min(lo, corner);
                hi = glm::max(hi, corner);
            }
        }
        _setupLo = lo;
        _setupHi = hi;
        _setupBoundsValid = true;
    }
    if (_setupLo.x > _setupHi.x) return {};
    // Mirroring swaps the sides: unflipped bounds from -1 to 3 become -3 to 1, so the new left
    // edge is the old right edge negated, and the width stays 4.
    const float left = _flipX ? -_setupHi.x : _setupLo.x;
    return {left, _setupLo.y, _setupHi.x - _setupLo.x, _setupHi.y - _setupLo.y};
}

}  // namespace engine
