#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

/// A bone's local pose: what animations write.
struct BonePose {
    glm::vec2 position{0.0f};
    float rotation = 0.0f;  // degrees
    glm::vec2 scale{1.0f};
};

/// A slot's state: what it shows and its colour.
struct SlotPose {
    std::string attachment;  // empty: nothing
    Color color = Color::White();
};

/// One posed figure on shared data: bone poses and their world transforms (in the figure's own space, y up, the
/// root at the origin), slot states, draw order, active skins, a whole-figure tint and a horizontal flip.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& Data() const { return _data; }
    /// Puts the figure on other data (another character on the same kind of rig): the pose is reset to its set-up
    /// pose; skins of the same names stay active, tint and flip are kept.
    void SetData(std::shared_ptr<const SkeletonData> data);

    // Skins. Active skins are searched last first, then the default skin. Unknown names log one line and are left
    // out; the result says whether every name was found.
    bool SetSkin(std::string_view name);
    bool SetSkins(const std::vector<std::string>& names);
    const std::vector<std::string>& Skins() const { return _skinNames; }
    bool HasSkin(std::string_view name) const { return _data->FindSkin(name) != nullptr; }
    /// The attachment slot `slot` shows now, through the skins; null when it shows nothing.
    const AttachmentData* Attachment(int slot) const;
    /// What a slot would show for an attachment name, through the active skins.
    const AttachmentData* Resolve(int slot, std::string_view attachment) const;

    void SetToSetupPose();
    void SetSlotsToSetupPose();
    std::vector<BonePose>& Poses() { return _poses; }
    const std::vector<BonePose>& Poses() const { return _poses; }
    std::vector<SlotPose>& Slots() { return _slots; }
    const std::vector<SlotPose>& Slots() const { return _slots; }
    /// Slot indices back to front.
    std::vector<int>& DrawOrder() { return _drawOrder; }
    const std::vector<int>& DrawOrder() const { return _drawOrder; }

    /// Recomputes every bone's world transform from the poses (parents before children, as the data lists them).
    void UpdateWorldTransforms();
    /// A bone's transform from its space to the figure's, flip included (valid after UpdateWorldTransforms).
    const glm::mat3& BoneWorld(int bone) const { return _world[bone]; }
    glm::vec2 BoneWorldPosition(int bone) const { return glm::vec2(_world[bone][2]); }
    /// The bone's x axis direction in the figure's space, in degrees.
    float BoneWorldRotation(int bone) const;

    Color Tint() const { return _tint; }
    /// Multiplies every slot's colour, alpha included.
    void SetTint(Color tint) { _tint = tint; }
    bool FlipX() const { return _flipX; }
    /// Mirrors the figure about its root's vertical axis (from the next UpdateWorldTransforms).
    void SetFlipX(bool flip) { _flipX = flip; }

    /// One drawn part: its corners in the figure's space (lower-left, lower-right, upper-right, upper-left of the
    /// picture), its final colour and its picture (-1 for a plain box).
    struct Part {
        glm::vec2 corners[4];
        Color color;
        int image;
        int slot;
    };
    /// Every visible part back to front, handed to `visit(const Part&)`.
    template <class Visit>
    void ForEachPart(Visit&& visit) const {
        Part part;
        for (int slot : _drawOrder)
            if (MakePart(slot, _slots[slot].attachment, _slots[slot].color, _world, part)) visit(std::as_const(part));
    }
    /// The rectangle round every visible part now; empty when nothing shows.
    Rect Bounds() const;
    /// The bounds of the set-up pose with the active skins: steady while animations play, for fitting in a rect.
    Rect SetupBounds() const;

private:
    void ResolveSkins();
    /// The part `slot` shows with that attachment and colour and the bones at `world`; false when it shows nothing.
    bool MakePart(int slot, std::string_view attachment, Color slotColor, const std::vector<glm::mat3>& world,
                  Part& part) const;

    std::shared_ptr<const SkeletonData> _data;
    std::vector<BonePose> _poses;
    std::vector<glm::mat3> _world;
    std::vector<SlotPose> _slots;
    std::vector<int> _drawOrder;
    std::vector<std::string> _skinNames;
    std::vector<const SkinData*> _skins;  // resolved, in the order given
    Color _tint = Color::White();
    bool _flipX = false;
    // The set-up pose's bounds unflipped, as their corners (flipping mirrors them), and the bones' world transforms
    // they were measured with: kept so that measuring them again after a skin change makes no copy of the figure.
    mutable glm::vec2 _setupLo{0.0f}, _setupHi{0.0f};
    mutable std::vector<glm::mat3> _setupWorld;
    mutable bool _setupBoundsValid = false;
};

}  // namespace engine
