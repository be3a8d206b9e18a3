#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/animation/timeline_asset.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/layout/rect_transform.h"

namespace game::TrevikGames::Cutscene {

/// Moves the track's bound element one frame of a translate clip. Only an interface element (one with a rect
/// transform) moves: its path runs from where it stood on the clip's first frame to the target. Toward a rect target
/// it follows that straight path (blended by the clip's weight); toward a plain one it closes the clip's share of
/// the remaining distance each frame, in world x and y, and its z becomes 0. A snap lands on the target for one
/// frame; the next frame puts it back on the path.
class TranslateBehaviour : public engine::TimelineBehaviour {
public:
    static constexpr float Epsilon = 0.0001f;  // declared; nothing reads it

    void ProcessFrame(const engine::TimelineFrame& frame) override;

    float Duration = 1.0f;
    engine::Handle<engine::Object> TargetTf;
    bool SnapOnStart = false;

private:
    engine::Handle<engine::Object> _selfTf;
    engine::Handle<engine::RectTransform> _selfRt;
    std::optional<glm::vec2> _start2D;
};

}  // namespace game::TrevikGames::Cutscene
