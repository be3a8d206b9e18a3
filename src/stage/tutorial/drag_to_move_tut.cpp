/*
 * Shows a hint, then lets a press, a bound control or a timeout end it, all through OnClick.
 */
#include "stage/tutorial/drag_to_move_tut.h"

#include "engine/core/run.h"
#include "engine/input/input.h"
#include "engine/registry/registry.h"
#include "engine/task/routine.h"
#include "foundation/util/ostra_utilities.h"

namespace game {

void DragToMoveTut::Describe(engine::Class<DragToMoveTut>& type) {
    type.Field("_dragToMove", &DragToMoveTut::_dragToMove).Operation("OnClick", &DragToMoveTut::OnClick);
}

void DragToMoveTut::Play() {
    // A hint already seen leaves the state untouched, so OnUpdate ignores presses too.
    if (HasSeenTut()) return;
    if (engine::Object* hint = _dragToMove.Get()) hint->SetActive(true);
    State().SetValue(E_State::Playing);
    OstraUtilities::InvokeRoutine(*this, [this] { OnClick(); }, AutoCompleteSeconds);
}

void DragToMoveTut::OnUpdate() {
    if (State().Value() != E_State::Playing) return;
    if (engine::Run::Current().GetInput().PointerDown()) OnClick();
}

void DragToMoveTut::OnClick() {
    // Leaving Playing stops OnUpdate from completing the hint again on later presses.
    State().SetValue(E_State::Complete);
    if (engine::Object* hint = _dragToMove.Get()) hint->SetActive(false);
    Save();
    // Otherwise the timeout would still fire after an early press and complete the hint twice.
    engine::StopRoutines(*this);
}

}  // namespace game
