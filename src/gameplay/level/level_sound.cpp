/*
 * Sends a one-shot sound to a single destination, chosen anew at each call from state held per
 * run.
 */
#include "gameplay/level/level_sound.h"

#include "engine/core/run.h"
#include "presentation/audio/audio_control.h"

namespace game {

namespace {
struct SoundState {
    LevelSound::Player player;
};
}  // namespace

void LevelSound::SetPlayer(Player player) {
    engine::PerRun<SoundState>().player = std::move(player);
}

void LevelSound::PlayOneShot(const std::string& sound, float volume) {
    // An empty std::function tests false, so SetPlayer({}) hands sounds back to AudioControl.
    if (const Player& player = engine::PerRun<SoundState>().player) {
        player(sound, volume);
    } else if (AudioControl* audio = AudioControl::Instance()) {
        audio->PlayOneShot(sound, volume);
    }
}

}  // namespace game
