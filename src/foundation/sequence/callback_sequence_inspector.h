#pragma once

#include <string>
#include <vector>

#include "engine/registry/registry.h"
#include "engine/task/routine.h"
#include "engine/task/task.h"
#include "foundation/registry/ostra_container.h"
#include "foundation/sequence/callback_event.h"

namespace game {

/// One step of a sequence: its event, then a wait.
struct CallbackInspector {
    static void Describe(engine::Class<CallbackInspector>& type);

    std::string name;       // a label for authors; nothing reads it
    float duration = 0.0f;  // seconds of scaled time after this step's event
    engine::SceneEvent callback;
};

/// A named list of authored steps, each firing its event and then waiting its duration, and a completion event
/// at the end ("JumpScare", "Blood"). Found by name through its container.
class CallbackSequenceInspector : public OstraContainer<CallbackSequenceInspector> {
public:
    static void Describe(engine::Class<CallbackSequenceInspector>& type);

    /// Starts a run as a routine of this object; the first event fires within the call. A second Play starts an
    /// independent run, and only the newest one is kept for Stop.
    void Play();
    /// The same steps as a task that owns copies of its steps and completion event: it goes on after this object
    /// is gone and touches nothing of it. Completes after the completion event fired.
    engine::Task<> PlayAsyn();
    /// Ends the newest Play run; never a PlayAsyn run.
    void Stop();
    /// The sum of the step durations, seconds.
    float Duration() const;

    std::vector<CallbackInspector> _callbacks;
    CallbackEvent onComplete;

protected:
    void OnDestroy() override;

private:
    static engine::Task<> Co_Run(std::vector<CallbackInspector> steps, CallbackEvent complete);

    engine::RoutineHandle _coroutine;
};

/// Turns its object about z in fixed steps at a fixed interval, at most one step a frame; by default on real time,
/// so it spins on while the game is stopped.
class AutoRotate : public engine::Component {
public:
    static void Describe(engine::Class<AutoRotate>& type);

    float anglePerRotation = -30.0f;  // degrees a step
    float rotateInterval = 0.03f;     // seconds between steps
    bool ignoreTimeScale = true;      // real time since start-up, else scaled game time
    float timeNextRotate = 0.0f;      // the clock value after which the next step is due

protected:
    void OnUpdate() override;

private:
    engine::RoutineHandle _rotateCoroutine;  // kept for authors; nothing starts it
};

/// Marks a field for an authoring tool; no effect at run time.
struct ButtonAttribute {};

}  // namespace game
