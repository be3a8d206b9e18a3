#pragma once

#include <memory>

#include "engine/animation/timeline_asset.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class Class;
}

namespace game::TrevikGames::Cutscene {

/// A clip of a translate track: over `_duration` seconds of the clip it carries the bound interface element to
/// `_target`, or, with `_snapOnStart`, puts it there on the first frame. Authored inside a timeline's custom track.
class TranslateClip : public engine::TimelinePlayable {
public:
    static void Describe(engine::Class<TranslateClip>& type);
    static constexpr float DefaultSpeed = 1500.0f;  // declared; nothing reads it

    /// A TranslateBehaviour with this clip's target, snap and duration.
    std::unique_ptr<engine::TimelineBehaviour> CreateBehaviour() const override;

    engine::Handle<engine::Object> _target;  // empty when the reference did not resolve: the clip does nothing
    bool _useSmoothing = false;              // authored; nothing reads it
    bool _snapOnStart = false;
    float _duration = 1.0f;  // seconds for the whole move
};

}  // namespace game::TrevikGames::Cutscene
