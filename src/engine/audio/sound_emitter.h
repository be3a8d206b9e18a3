#pragma once

#include <string>

#include "engine/audio/sound_source.h"
#include "engine/core/component.h"

namespace engine {

template <class T>
class Class;

/// A sound source on an object. Disabling the component or its object stops it; destroying it frees the source.
/// `playOnEnable` starts the clip each time it becomes active and enabled.
class SoundEmitter : public Component {
public:
    SoundEmitter() = default;
    /// Authored fields: "_clipName", "_group" (the enumeration engine::SoundGroup), "_playOnEnable", "_volume",
    /// "_pitch", "_loop".
    static void Describe(Class<SoundEmitter>& type);

    explicit SoundEmitter(std::string clipName, SoundGroup group = SoundGroup::Effects, bool playOnEnable = false)
        : _clipName(std::move(clipName)), _group(group), _playOnEnable(playOnEnable) {}

    /// The source itself: play, pause, one-shots, volume, pitch, loop and fades. Empty before creation.
    SoundSource& Source() { return _source; }

    const std::string& ClipName() const { return _clipName; }
    void SetClipName(std::string name);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string _clipName;
    SoundGroup _group = SoundGroup::Effects;
    bool _playOnEnable = false;
    float _volume = 1.0f;  // authored settings, given to the source when it is made
    float _pitch = 1.0f;
    bool _loop = false;
    SoundSource _source;
};

}  // namespace engine
