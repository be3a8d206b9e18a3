#include "foundation/timing/ostra_routines.h"

#include <algorithm>

#include "engine/task/waits.h"
#include "engine/time/clock.h"

namespace game {

namespace {
engine::Task<> Co_Lerp01(std::function<void(float)> onUpdate, float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        onUpdate(std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    onUpdate(1.0f);
}

engine::Task<> Co_Delay(std::function<void()> onComplete, float delay) {
    co_await engine::Delay(delay);
    if (onComplete) onComplete();
}
}  // namespace

engine::RoutineHandle OstraUtilities::InvokeRoutine(engine::Component& owner, std::function<void()> action,
                                                    float delay) {
    return engine::StartRoutine(owner, InvokeRoutine(std::move(action), delay));
}

engine::Task<> OstraUtilities::InvokeRoutine(std::function<void()> action, float delay) {
    return engine::Co_CallAfter(std::move(action), delay);
}

}  // namespace game

namespace game::TrevikGames::Utils {

engine::RoutineHandle CoroutineExtension::CoroutineLerp01(engine::Component& component,
                                                          std::function<void(float)> onUpdate, float duration) {
    return engine::StartRoutine(component, Co_Lerp01(std::move(onUpdate), duration));
}

engine::RoutineHandle CoroutineExtension::CoroutineLerp(engine::Component& component, float from, float to,
                                                        std::function<void(float)> onUpdate, float duration) {
    auto report = [from, to, onUpdate = std::move(onUpdate)](float t) { onUpdate(from + t * (to - from)); };
    return engine::StartRoutine(component, Co_Lerp01(std::move(report), duration));
}

engine::RoutineHandle CoroutineExtension::CoroutineDelay(engine::Component& component, std::function<void()> onComplete,
                                                         float delay) {
    return engine::StartRoutine(component, Co_Delay(std::move(onComplete), delay));
}

}  // namespace game::TrevikGames::Utils
