/*
 * Drives a light's alpha from trigger areas. OnStart ties each area's enter event to StartFade and
 * its exit event to StopFade; Co_Fade then writes one curve value per frame until the duration is
 * over or `_token` is cancelled.
 */
#include "stage/environment/light_pingpong.h"

#include "engine/core/object.h"
#include "engine/light/light.h"
#include "engine/registry/registry.h"
#include "engine/task/waits.h"
#include "engine/time/clock.h"
#include "gameplay/ai/states/fsm_tele_trigger_area.h"

namespace game {

void LightPingpong::Describe(engine::Class<LightPingpong>& type) {
    type.Field("_light", &LightPingpong::_light)
        .Field("_triggerArea", &LightPingpong::_triggerArea)
        .Field("_triggerAreaArray", &LightPingpong::_triggerAreaArray)
        .Field("_curve", &LightPingpong::_curve)
        .Field("_duration", &LightPingpong::_duration);
}

void LightPingpong::OnStart() {
    // An authored light wins; otherwise the one on this object is used.
    if (!_light) _light = engine::Handle<engine::Light>(GetObject().GetComponent<engine::Light>());
    if (TriggerArea* area = _triggerArea.Get()) Watch(*area);
    for (const auto& handle : _triggerAreaArray)
        if (TriggerArea* area = handle.Get()) Watch(*area);
    _tokenSource.emplace();
    _token = _tokenSource->Token();
}

void LightPingpong::Watch(TriggerArea& area) {
    _areaEvents.push_back(area._onTrigger.Subscribe([this] { StartFade(); }));
    _areaEvents.push_back(area._onExit.Subscribe([this] { StopFade(); }));
}

void LightPingpong::OnDestroy() {
    // The callbacks capture `this`, so they are dropped before the component goes.
    _areaEvents.clear();
    if (_tokenSource) _tokenSource->Cancel();
}

void LightPingpong::StartFade() {
    // Ends at its next frame once this component is gone, so an unloading level leaves no fade behind.
    Co_Fade().OwnedBy(Self()).Forget();
}

void LightPingpong::StopFade() {
    if (_tokenSource) _tokenSource->Cancel();
    // Only the alpha changes; the light keeps its colour.
    if (engine::Light* light = _light.Get()) light->SetColor(light->GetColor().WithAlpha(_curve.Evaluate(0.0f)));
}

engine::Task<> LightPingpong::Co_Fade() {
    _tokenSource.emplace();
    _token = _tokenSource->Token();
    float t = 0.0f;
    // With a duration of 2, t = 0.5 reads the curve at 0.25. The test keeps the ratio below 1 and,
    // for a duration of 0, skips the division altogether.
    while (t < _duration && !_token.IsCancellationRequested()) {
        if (engine::Light* light = _light.Get())
            light->SetColor(light->GetColor().WithAlpha(_curve.Evaluate(t / _duration)));
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
    }
}

}  // namespace game
