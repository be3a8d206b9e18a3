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
    if (message.name != GameplayService::ChangePhase) return;
    AudioControl* audio = AudioControl::Instance();
    if (!audio) return;
    if (message.phase == E_Phase::Prepare && !_prepareMusic.empty()) {
        audio->PlayBgm(_prepareMusic);
    } else if (message.phase == E_Phase::Hide && message.intParam == 1 && !_chaseMusic.empty()) {
        audio->PlaySfx(_chaseMusic, _chaseVolume, 1.0f, true);
    }
}

}  // namespace game
