/*
 * Shows a set of objects for the length of one animation, then hides them and saves the hint as
 * seen, with Play starting the routine that finishes the job.
 */
#include "stage/tutorial/run_tut.h"

#include "engine/registry/registry.h"
#include "engine/task/routine.h"
#include "engine/task/waits.h"

namespace game {

void RunTut::Describe(engine::Class<RunTut>& type) {
    type.Field("_tutObjs", &RunTut::_tutObjs).Field("_anim", &RunTut::_anim);
}

void RunTut::Play() {
    if (HasSeenTut()) return;
    for (const auto& shown : _tutObjs)
        if (engine::Object* object = shown.Get()) object->SetActive(true);
    // Its default clip is its first; without an animation the hint stays up for the 0.1 s margin alone.
    float length = 0.0f;
    if (engine::ClipAnimation* anim = _anim.Get()) {
        // With no first clip, length stays 0.
        if (engine::ClipState* clip = anim->StateAt(0)) {
            anim->Play(clip->Name());
            length = clip->Length();
        }
    }
    State().SetValue(E_State::Playing);
    // A 1.2 s clip keeps the hint up for 1.3 s.
    engine::StartRoutine(*this, &RunTut::Co_Finish, length + 0.1f);
}

engine::Task<> RunTut::Co_Finish(float seconds) {
    co_await engine::Delay(seconds);
    State().SetValue(E_State::Complete);
    for (const auto& shown : _tutObjs)
        if (engine::Object* object = shown.Get()) object->SetActive(false);
    // Saved only after the wait, so an interrupted hint is not recorded.
    Save();
}

}  // namespace game
