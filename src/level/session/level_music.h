#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

class GameplayService;

/// The level's music: the calm bed of the preparation (music of its own group, paused with all music when the hide
/// phase starts and stopped at the end) and the chase from the hide phase on (a looping effect of the default
/// group, so a catch, a revive offer and the end of the level pause, resume and stop it with the level's other
/// sounds).
class LevelMusic : public engine::Component {
public:
    static constexpr const char* BedGroup = "LevelBed";

    static void Describe(engine::Class<LevelMusic>& type);

protected:
    void OnCreate() override;

private:
    void OnGameplayMessage(GameplayService& message);

    std::string _prepareMusic = "Normal";
    std::string _chaseMusic = "BGM phase 2";
    float _chaseVolume = 0.8f;
    engine::Subscription _gameplay;
};

}  // namespace game
