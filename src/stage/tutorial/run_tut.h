#pragma once

#include <vector>

#include "engine/animation/clip_animation.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/task/task.h"
#include "stage/tutorial/tutorial_step.h"

namespace game {

/// The "run!" hint: its objects show while its animation plays once, then hide, and the hint is recorded as seen.
/// A level that ends before the animation is over leaves it unseen, so it plays again next time.
class RunTut : public TutorialStep {
public:
    static void Describe(engine::Class<RunTut>& type);

    void Play() override;

private:
    engine::Task<> Co_Finish(float seconds);

    std::vector<engine::Handle<engine::Object>> _tutObjs;
    engine::Handle<engine::ClipAnimation> _anim;
};

}  // namespace game
