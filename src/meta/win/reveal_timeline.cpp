/*
 * Turns the authored tracks and clips into an engine timeline at creation, puts its player on the
 * same object, then binds and starts it in OnStart. The player handle filled by OnCreate is what
 * the later calls work through, and they skip the player when it is null. Group mutes are kept
 * both in the player and in _mutedGroups, which EffectiveDuration consults to leave out silenced
 * tracks.
 */
#include "meta/win/reveal_timeline.h"

#include <algorithm>

#include "engine/animation/anim_clip.h"
#include "engine/registry/registry.h"

namespace game {

void RevealTimeline::Clip::Describe(engine::Class<Clip>& type) {
    type.Field("start", &Clip::start).Field("duration", &Clip::duration).Field("animation", &Clip::animation);
}

void RevealTimeline::Track::Describe(engine::Class<Track>& type) {
    type.Field("name", &Track::name)
        .Field("group", &Track::group)
        .Field("kind", &Track::kind)
        .Field("muted", &Track::muted)
        .Field("binding", &Track::binding)
        .Field("clips", &Track::clips);
}

void RevealTimeline::Describe(engine::Class<RevealTimeline>& type) {
    type.Field("_tracks", &RevealTimeline::_tracks)
        .Field("_playOnStart", &RevealTimeline::_playOnStart)
        .Field("_holdAtEnd", &RevealTimeline::_holdAtEnd);
}

void RevealTimeline::OnCreate() {
    auto asset = std::make_shared<engine::TimelineAsset>();
    for (const Track& authored : _tracks) {
        engine::TimelineTrack& track = asset->tracks.emplace_back();
        track.name = authored.name;
        track.group = authored.group;
        // Only the exact text "Animation" gives an animation track; any other kind, a misspelt one
        // included, becomes an activation track.
        track.kind = authored.kind == "Animation" ? engine::TrackKind::Animation : engine::TrackKind::Activation;
        track.muted = authored.muted;
        for (const Clip& from : authored.clips) {
            engine::TimelineClip& clip = track.clips.emplace_back();
            clip.start = from.start;
            clip.duration = from.duration;
            // Curves are built for animation tracks alone; on an activation track an authored
            // animation is ignored and the clip keeps just its times.
            if (track.kind == engine::TrackKind::Animation)
                clip.animation = std::make_shared<engine::AnimClip>(from.animation.name, from.animation.curves,
                                                                    from.animation.events, from.animation.wrap,
                                                                    from.animation.length);
        }
    }
    engine::Timeline& player = GetObject().AddComponent<engine::Timeline>(std::move(asset));
    _player = &player;
    player.SetWrap(_holdAtEnd ? engine::TimelineWrap::Hold : engine::TimelineWrap::None);
}

void RevealTimeline::OnStart() {
    engine::Timeline* player = _player.Get();
    if (!player) return;
    // Bound here, once the whole scene stands: objects later in the file may not exist at creation.
    for (const Track& authored : _tracks)
        if (authored.binding) player->Bind(authored.name, authored.binding);
    // Play comes after the bindings so that the first frame already reaches the bound objects.
    if (_playOnStart) player->Play();
}

void RevealTimeline::SetGroupMuted(const std::string& group, bool muted) {
    if (muted) {
        _mutedGroups.insert(group);
    } else {
        _mutedGroups.erase(group);
    }
    if (engine::Timeline* player = _player.Get()) player->SetGroupMuted(group, muted);
}

// Clips and markers both count. With one track ending at 1.2 s and a muted one at 2.0 s the result
// is 1.2; with every track muted it is 0.
float RevealTimeline::EffectiveDuration() const {
    const engine::Timeline* player = _player.Get();
    if (!player || !player->Asset()) return 0.0f;
    float end = 0.0f;
    for (const engine::TimelineTrack& track : player->Asset()->tracks) {
        if (player->TrackMuted(track.name) || (!track.group.empty() && _mutedGroups.contains(track.group))) continue;
        for (const engine::TimelineClip& clip : track.clips)
            end = std::max(end, clip.End());
        for (const engine::TimelineMarker& marker : track.markers)
            end = std::max(end, marker.time);
    }
    return end;
}

}  // namespace game
