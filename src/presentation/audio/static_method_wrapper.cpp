/*
 * Passes the calls of authored events on to the AudioControl instance, with fixed values for the
 * arguments such an event does not supply. Nothing is kept here between calls, and each call looks
 * the instance up afresh; while there is none, the call does nothing.
 */
#include "presentation/audio/static_method_wrapper.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/registry/registry.h"
#include "presentation/audio/audio_control.h"

namespace game {

void StaticMethodWrapper::Describe(engine::Class<StaticMethodWrapper>& type) {
    type.Operation("PlaySfx", &StaticMethodWrapper::PlaySfx)
        .Operation("PlaySfxWithVolume", &StaticMethodWrapper::PlaySfxWithVolume)
        .Operation("PlayLoopSfx", &StaticMethodWrapper::PlayLoopSfx)
        .Operation("StopClip", &StaticMethodWrapper::StopClip)
        .Operation("PlayBgm", &StaticMethodWrapper::PlayBgm);
}

void StaticMethodWrapper::PlaySfx(const std::string& sfx) {
    if (AudioControl* audio = AudioControl::Instance()) audio->PlayOneShot(sfx);
}

void StaticMethodWrapper::PlaySfxWithVolume(std::string key) {
    // In "Door_Open_0.5" first is 4 and last is 9, so "Door" plays at 0.5 and "Open" is dropped.
    const size_t first = key.find('_');
    const size_t last = key.rfind('_');
    float volume = 0.0f;
    const char* begin = key.data() + (last == std::string::npos ? 0 : last + 1);
    const char* end = key.data() + key.size();
    const auto [stop, error] = std::from_chars(begin, end, volume);
    // The number must reach the end of the key: "Click_0.5f" stops at the f and "Click_" has no
    // digits, so both are refused. A bare "0.5" does parse, which is why the missing underscore is
    // tested separately.
    if (first == std::string::npos || error != std::errc() || stop != end) {
        engine::Log::Error("Sound key \"{}\" is not <clip>_<volume>; nothing plays", key);
        return;
    }
    if (AudioControl* audio = AudioControl::Instance()) audio->PlayOneShot(key.substr(0, first), volume);
}

void StaticMethodWrapper::PlayLoopSfx(const std::string& sfx) {
    if (AudioControl* audio = AudioControl::Instance())
        audio->PlaySfx(sfx, 1.0f, 1.0f, true, 0.0f, AudioControl::GroupDefaultSfx);
}

void StaticMethodWrapper::StopClip(const std::string& clipName) {
    if (AudioControl* audio = AudioControl::Instance()) audio->StopClip(clipName);
}

void StaticMethodWrapper::PlayBgm(const std::string& bgm) {
    if (AudioControl* audio = AudioControl::Instance())
        audio->PlayBgm(bgm, 1.0f, 1.0f, 0.0f, AudioControl::GroupDefaultBgm);
}

}  // namespace game
