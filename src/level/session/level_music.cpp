/*
 * Turns the level's gameplay messages into music: the bed on the prepare phase, the looping chase
 * on the hide phase, and a stop of the bed's group on the result. An empty tune name leaves that
 * phase without new music.
 */
#include "level/session/level_music.h"

#include "engine/registry/registry.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/level/gameplay_service.h"
#include "presentation/audio/audio_control.h"

namespace game {

void LevelMusic::Describe(engine::Class<LevelMusic>& type) {
    type.Field("_prepareMusic", &LevelMusic::_prepareMusic)
        .Field("_chaseMusic", &LevelMusic::_chaseMusic)
        .Field("_chaseVolume", &LevelMusic::_chaseVolume);
}

void LevelMusic::OnCreate() {
    _gameplay = ServicesDispatch::Add<GameplayService>([this](GameplayService& message) {
                    OnGameplayMessage(message);
                }).Scoped();
}

void LevelMusic::OnGameplayMessage(GameplayService& message) {
    AudioControl* audio = AudioControl::Instance();
    if (!audio) return;
    if (message.name == GameplayService::Result) {
        // The chase is played without this group, so this call does not address it.
        audio->StopGroup(BedGroup);
        return;
    }
    if (message.name != GameplayService::ChangePhase) return;
    // A hide phase starts the chase only with intParam 1; any other value changes nothing here.
    if (message.phase == E_Phase::Prepare && !_prepareMusic.empty()) {
        audio->PlayBgm(_prepareMusic, 1.0f, 1.0f, 0.0f, BedGroup);
    } else if (message.phase == E_Phase::Hide && message.intParam == 1 && !_chaseMusic.empty()) {
        // Start-up may have readied the same tune as paused music: one copy of it is enough.
        audio->StopClip(_chaseMusic);
        audio->PlaySfx(_chaseMusic, _chaseVolume, 1.0f, true);
    }
}

}  // namespace game
