#pragma once

#include "engine/registry/registry.h"
#include "engine/registry/scene_event.h"
#include "gameplay/stage/stage_object.h"

namespace game {

/// Holds something (the hunter, a crowd) until the hunt begins: at the Hide phase it raises `onRelease`, lifts 10
/// units up in 0.5 s and is gone. It acts once.
class Cage : public StageObject {
public:
    static void Describe(engine::Class<Cage>& type);

    engine::SceneEvent onRelease;

protected:
    void OnGameplayMessage(GameplayService& message) override;

private:
    bool _released = false;
};

}  // namespace game
