#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/clip_animation.h"
#include "engine/animation/timeline.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// A reveal timeline as a scene file writes it: tracks of activation or keyframed clips, each optionally bound to
/// an object of the scene and optionally in a group. At creation it builds the timeline and puts a player beside
/// itself; with `_playOnStart` it plays by itself from the first frame, and with `_holdAtEnd` it keeps its last frame.
/// Code binds the other tracks by name.
///   {"name": "Glow", "kind": "Animation", "group": "SkinFull", "binding": "#glow",
///    "clips": [{"start": 0.5, "duration": 0.8, "animation": {"curves": [...]}}]}
class RevealTimeline : public engine::Component {
public:
    struct Clip {
        static void Describe(engine::Class<Clip>& type);
        float start = 0.0f;              // seconds
        float duration = 1.0f;           // seconds
        engine::AuthoredClip animation;  // Animation tracks
    };
    struct Track {
        static void Describe(engine::Class<Track>& type);
        std::string name;
        std::string group;
        std::string kind = "Activation";  // or "Animation"
        bool muted = false;
        engine::Handle<engine::Object> binding;
        std::vector<Clip> clips;
    };

    static void Describe(engine::Class<RevealTimeline>& type);

    /// The player; null before creation.
    engine::Timeline* Player() const { return _player.Get(); }
    /// Mutes or unmutes every track of a group and remembers it for the effective duration.
    void SetGroupMuted(const std::string& group, bool muted);
    /// The largest end time over the tracks that are not muted, by themselves or through their group; 0 without a
    /// player.
    float EffectiveDuration() const;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    std::vector<Track> _tracks;
    bool _playOnStart = true;
    bool _holdAtEnd = false;  // keep the last frame when it ends, instead of going back to the start
    std::set<std::string> _mutedGroups;
    engine::Handle<engine::Timeline> _player;
};

}  // namespace game
