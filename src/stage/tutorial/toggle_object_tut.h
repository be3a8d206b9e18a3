#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "stage/tutorial/tutorial_step.h"

namespace game {

/// A hint that is simply shown and hidden by whoever plays it ("You're flying"); it records nothing itself.
class ToggleObjectTut : public TutorialStep {
public:
    static void Describe(engine::Class<ToggleObjectTut>& type);

    void Play() override;
    void Stop() override;

private:
    engine::Handle<engine::Object> _go;
};

/// An arrow hint whose showing belongs to what it points at: playing it does nothing.
class ArrowTut : public TutorialStep {
public:
    void Play() override {}
};

}  // namespace game
