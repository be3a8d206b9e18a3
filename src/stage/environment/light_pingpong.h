#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/light/light.h"
#include "engine/registry/curve.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "gameplay/ai/states/fsm_tele_trigger_area.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// Fades a light along a curve (alpha over 0..1 of `_duration`) while the player is in one of its trigger areas:
/// entering starts a fade from the curve's start, leaving any area stops every fade and sets the curve's start value.
/// A fade left to run stays at the last value it reached.
class LightPingpong : public engine::Component {
public:
    static void Describe(engine::Class<LightPingpong>& type);

    /// The area's enter: a new fade (an earlier one still running goes on beside it).
    void StartFade();
    /// The area's exit.
    void StopFade();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Task<> Co_Fade();
    void Watch(TriggerArea& area);

    engine::Handle<engine::Light> _light;
    engine::Handle<TriggerArea> _triggerArea;
    std::vector<engine::Handle<TriggerArea>> _triggerAreaArray;
    engine::Curve _curve;
    float _duration = 1.0f;  // seconds of game time

    std::optional<engine::CancellationSource> _tokenSource;
    engine::CancellationToken _token;  // each fade checks the one held now, so one exit stops every fade
    std::vector<engine::Subscription> _areaEvents;
};

}  // namespace game
