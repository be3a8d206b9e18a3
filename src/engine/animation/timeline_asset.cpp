/*
 * Works out how strongly a clip counts at a given time and how long a whole timeline lasts.
 */
#include "engine/animation/timeline_asset.h"

#include <algorithm>

namespace engine {

float TimelineClip::WeightAt(double time) const {
    // The end itself is included, so a clip held on the timeline's last frame keeps its weight.
    if (time < start || time > End() || duration <= 0.0f) return 0.0f;
    const auto local = static_cast<float>(time - start);
    float weight = 1.0f;
    if (easeIn > 0.0f && local < easeIn)
        weight = std::min(weight, EaseValue(easeShape, std::clamp(local / easeIn, 0.0f, 1.0f)));
    // Where both eases overlap, the smaller weight wins: 0.75 in and 0.5 out give 0.5.
    const float left = duration - local;
    if (easeOut > 0.0f && left < easeOut)
        weight = std::min(weight, EaseValue(easeShape, std::clamp(left / easeOut, 0.0f, 1.0f)));
    return weight;
}

float TimelineAsset::Duration() const {
    // An explicit duration wins, even 0 or one shorter than the clips.
    if (duration >= 0.0f) return duration;
    float end = 0.0f;
    for (const TimelineTrack& track : tracks) {
        for (const TimelineClip& clip : track.clips)
            end = std::max(end, clip.End());
        for (const TimelineMarker& marker : track.markers)
            end = std::max(end, marker.time);
    }
    return end;
}

}  // namespace engine
