#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "stage/tutorial/tutorial_step.h"

namespace game {

/// The "drag to move" hint: shown until the first press of the pointer, or for 10 s of game time at most.
class DragToMoveTut : public TutorialStep {
public:
    static constexpr float AutoCompleteSeconds = 10.0f;

    static void Describe(engine::Class<DragToMoveTut>& type);

    void Play() override;
    /// Completes the hint: hidden, recorded as seen, the pending timeout dropped. A control may be bound to it.
    void OnClick();

protected:
    void OnUpdate() override;

private:
    engine::Handle<engine::Object> _dragToMove;
};

}  // namespace game
