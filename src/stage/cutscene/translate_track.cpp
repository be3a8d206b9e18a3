/*
 * Builds a custom timeline track whose clips create their translate behaviours on demand.
 */
#include "stage/cutscene/translate_track.h"

namespace game::TrevikGames::Cutscene {

engine::TimelineTrack TranslateTrack::Create(std::string name, std::vector<Placed> clips) {
    engine::TimelineTrack track;
    track.name = std::move(name);
    track.kind = engine::TrackKind::Custom;
    for (Placed& placed : clips) {
        engine::TimelineClip& clip = track.clips.emplace_back();
        clip.start = placed.start;
        clip.duration = placed.length;
        // The lambda shares ownership, keeping the clip alive as long as the track may call it. A
        // placement without a clip keeps its time span but gets no behaviour.
        if (std::shared_ptr<const TranslateClip> translate = std::move(placed.clip))
            clip.makeBehaviour = [translate] { return translate->CreateBehaviour(); };
    }
    return track;
}

}  // namespace game::TrevikGames::Cutscene
