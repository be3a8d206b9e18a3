#pragma once

#include <optional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/registry/registry.h"
#include "engine/registry/scene_event.h"
#include "foundation/bus/service_disposable.h"
#include "foundation/registry/ostra_container.h"

namespace game {

/// Shared by both trigger areas: whether a watched point stands in the area sprite's rectangle, the state
/// Idle/Trigging, and the debug colours (transparent outside debug mode).
class AreaWatch {
public:
    enum class EState : int32_t { Idle = 0, Trigging = 1 };

    EState State() const { return _state; }
    /// The x-y rectangle the sprite covers contains `point`.
    static bool Contains(const engine::SpriteRenderer& area, glm::vec3 point);

    engine::Handle<engine::SpriteRenderer> _area;
    engine::Color _normalColor{0.2f, 0.6f, 1.0f, 0.35f};
    engine::Color _triggerColor{1.0f, 0.2f, 0.2f, 0.45f};

protected:
    /// One frame: true on entering, false on leaving, nothing otherwise.
    std::optional<bool> Step(bool inside);
    void Paint(engine::Color color);
    void StartDebugColours();
    void DebugChangeModeImpl(bool isOn);

    bool _isTrigger = false;
    EState _state = EState::Idle;
    engine::Subscription _debugMode;
};

/// A teleport trigger of the "hide_1" hunter: tells it ("TriggerArea") each time the player steps into the area.
/// Every live area is registered by name, so the hunter can switch them all off at "Setup".
class FSM_TeleTriggerArea : public OstraContainer<FSM_TeleTriggerArea>, public AreaWatch {
public:
    static void Describe(engine::Class<FSM_TeleTriggerArea>& type);
    void DebugChangeMode(bool isOn) { DebugChangeModeImpl(isOn); }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Object> _player;
};

/// The same watch over any named stage object, with enter and exit callbacks for other components. A scene file
/// binds its calls to the same moments (`_triggerCalls`, `_exitCalls`: a water pool wets the player's feet), made
/// after the code's callbacks.
class TriggerArea : public engine::Component, public AreaWatch {
public:
    static void Describe(engine::Class<TriggerArea>& type);
    void DebugChangeMode(bool isOn) { DebugChangeModeImpl(isOn); }

    std::string _target;
    engine::Event<> _onTrigger;
    engine::Event<> _onExit;
    engine::SceneEvent _triggerCalls;
    engine::SceneEvent _exitCalls;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Object> _targetTf;
};

}  // namespace game
