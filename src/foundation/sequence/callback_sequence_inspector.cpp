#include "foundation/sequence/callback_sequence_inspector.h"

#include "engine/task/waits.h"
#include "engine/time/clock.h"

namespace game {

void CallbackInspector::Describe(engine::Class<CallbackInspector>& type) {
    type.Field("name", &CallbackInspector::name)
        .Field("duration", &CallbackInspector::duration)
        .Field("callback", &CallbackInspector::callback);
}

void CallbackSequenceInspector::Describe(engine::Class<CallbackSequenceInspector>& type) {
    DescribeBase(type);
    type.Field("_callbacks", &CallbackSequenceInspector::_callbacks)
        .Field("onComplete", &CallbackSequenceInspector::onComplete)
        .Operation("Play", &CallbackSequenceInspector::Play)
        .Operation("Stop", &CallbackSequenceInspector::Stop);
}

engine::Task<> CallbackSequenceInspector::Co_Run(std::vector<CallbackInspector> steps, CallbackEvent complete) {
    for (const CallbackInspector& step : steps) {
        step.callback.Invoke();
        co_await engine::Delay(step.duration);
    }
    complete.Invoke();
}

void CallbackSequenceInspector::Play() {
    _coroutine = engine::StartRoutine(*this, Co_Run(_callbacks, onComplete));
}

engine::Task<> CallbackSequenceInspector::PlayAsyn() {
    return Co_Run(_callbacks, onComplete);
}

void CallbackSequenceInspector::Stop() {
    if (_coroutine) engine::StopRoutine(_coroutine);
}

float CallbackSequenceInspector::Duration() const {
    float total = 0.0f;
    for (const CallbackInspector& step : _callbacks)
        total += step.duration;
    return total;
}

void CallbackSequenceInspector::OnDestroy() {
    OstraContainer::OnDestroy();
    Stop();
}

void AutoRotate::Describe(engine::Class<AutoRotate>& type) {
    type.Field("anglePerRotation", &AutoRotate::anglePerRotation)
        .Field("rotateInterval", &AutoRotate::rotateInterval)
        .Field("ignoreTimeScale", &AutoRotate::ignoreTimeScale);
}

void AutoRotate::OnUpdate() {
    const engine::Clock& clock = engine::Run::Current().GetClock();
    const float now = ignoreTimeScale ? static_cast<float>(clock.RealTime()) : clock.Time();
    if (now <= timeNextRotate) return;
    engine::Object& object = GetObject();
    glm::vec3 euler = object.LocalEuler();
    euler.z += anglePerRotation;
    object.SetLocalEuler(euler);
    timeNextRotate = now + rotateInterval;
}

}  // namespace game
