#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/timeline.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "presentation/simple_animation/simple_anim_base.h"

namespace game::Lumatra::SimpleAnimation {

/// Plays one timeline to show and another to hide; the callback runs when that timeline stops at its end.
/// Immediately jumps to the end. A missing timeline is logged and calls back at once.
class SimpleAnimTimeline : public SimpleAnimBase {
public:
    void Show(Callback onEndShow, bool immediately) override;
    void Hide(Callback onEndHide, bool immediately) override;
    float TotalDuration() const override;

    engine::Handle<engine::Timeline> _showPlayableDirector;
    engine::Handle<engine::Timeline> _hidePlayableDirector;

    static void Describe(engine::Class<SimpleAnimTimeline>& type);

private:
    void Play(engine::Timeline* director, engine::Timeline* other, const char* what, const Callback& callback,
              bool immediately);

    engine::Subscription _waiting;
};

/// What a clip of a SimpleAnimTrack does to its animation component: `Show` starts its show when the play head
/// enters the clip, `Hide` its hide; `Default` scrubs the show with the play head, hidden at the clip's start and
/// shown at its end.
struct SimpleAnimPlayableAsset {
    enum class AnimType : int32_t { Default = 0, Show = 1, Hide = 2 };

    engine::Handle<SimpleAnimBase> SimpleAnim;  // empty: the component the track is bound to
    AnimType animType = AnimType::Default;

    /// A clip of `duration` seconds at `start` on the timeline.
    engine::TimelineClip MakeClip(float start, float duration, std::string name = "SimpleAnim") const;
};

/// A timeline track whose clips drive animation components; bind the track to the component it drives.
struct SimpleAnimTrack {
    static engine::TimelineTrack Make(std::string name, std::vector<engine::TimelineClip> clips);
};

}  // namespace game::Lumatra::SimpleAnimation
