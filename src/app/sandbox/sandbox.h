#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/light/light.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/selectable.h"

namespace engine {
template <class T>
class Class;
class Registry;
}  // namespace engine

// The glue of the Sandbox scene, a development room that puts the platform through its paces: a figure walked by
// the joystick, a ghost that chases it, lights and a button. Not part of the game.
namespace game {

/// Walks its object by the joystick axis (keys or the on-screen stick) through the Body on it, plays the figure's
/// run and idle, faces it the way it goes and turns the torch light with it. Each walk is logged once it has gone
/// half a unit ("Sandbox: Wick has gone half a unit by keys") and when it ends ("Sandbox: Wick walked by keys from
/// (x, y) to (x, y)"), and each press of the pointer ("Sandbox: pointer pressed at (x, y)"), so a test outside the
/// process can tell what moved it and time its input by what the game has seen.
class SandboxWalker : public engine::Component {
public:
    static void Describe(engine::Class<SandboxWalker>& type);

protected:
    void OnUpdate() override;

private:
    void EndWalk();

    float _speed = 3.0f;                    // units per second at full deflection
    engine::Handle<engine::Object> _torch;  // turned to point where the figure goes
    bool _walking = false;
    bool _byKeys = false;
    bool _wentHalfAUnit = false;
    glm::vec2 _walkStart{0.0f};
};

/// Sends the NavAgent on its object after `_target` several times a second.
class SandboxChaser : public engine::Component {
public:
    static void Describe(engine::Class<SandboxChaser>& type);

protected:
    void OnUpdate() override;

private:
    engine::Handle<engine::Object> _target;
    float _every = 0.25f;  // seconds between new destinations
    float _wait = 0.0f;
};

/// The button switches the room between dark (torch and ambient glow) and lit, and its label says which. Each press
/// is logged, and again once the frame that shows it has been drawn; so are the app's pause and focus changes,
/// which a test can watch from outside.
class SandboxLights : public engine::Component {
public:
    static void Describe(engine::Class<SandboxLights>& type);
    bool Lit() const { return _lit; }
    void Toggle();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;

private:
    void Show();

    engine::Handle<engine::Button> _button;
    engine::Handle<engine::Text> _label;
    engine::Handle<engine::GlobalLight> _global;
    float _darkLevel = 0.12f;  // the light-cycle value in the dark
    bool _lit = false;
    int _presses = 0;
    int _drawnPresses = 0;     // the presses whose frame has been drawn
    int64_t _pressFrame = -1;  // the frame of the latest press
    engine::Subscription _clicked;
};

/// Registers the sandbox's components.
void RegisterSandboxClasses(engine::Registry& registry);

}  // namespace game
