#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/timeline_asset.h"
#include "stage/cutscene/translate_clip.h"

namespace game::TrevikGames::Cutscene {

/// The cut-scene track kind that moves an interface element between marks: a custom track whose clips are
/// translate clips. Scene files author it as a timeline track of kind "Custom" with TranslateClip playables; code
/// builds one here. Its mixer moves nothing, so the track is just its clips.
class TranslateTrack {
public:
    struct Placed {
        float start = 0.0f;  // seconds on the timeline
        float length = 1.0f;
        std::shared_ptr<const TranslateClip> clip;
    };
    static engine::TimelineTrack Create(std::string name, std::vector<Placed> clips);
};

}  // namespace game::TrevikGames::Cutscene
