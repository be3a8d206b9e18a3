/*
 * Drives a small test room through three components that work on their own and report what happens
 * in the log. The walker turns input into velocity, animation and torch direction; the chaser
 * keeps renewing its agent's destination; the lights component flips one flag and shows it on a
 * light and a label. Each keeps a little state between frames to tell a change from a steady
 * state, so that a log line marks an event and is not repeated every frame.
 */
#include "app/sandbox/sandbox.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/light/light.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/body.h"
#include "engine/registry/registry.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/selectable.h"

namespace game {
namespace {

constexpr float kPi = 3.14159265f;

std::string Where(glm::vec2 at) {
    return fmt::format("({:.2f}, {:.2f})", at.x, at.y);
}

}  // namespace

void SandboxWalker::Describe(engine::Class<SandboxWalker>& type) {
    type.Field("_speed", &SandboxWalker::_speed).Field("_torch", &SandboxWalker::_torch);
}

void SandboxWalker::OnUpdate() {
    engine::Input& input = engine::Run::Current().GetInput();
    if (input.PointerDown())
        engine::Log::Info(fmt::format("Sandbox: pointer pressed at {}", Where(input.PointerPressPosition())));
    const glm::vec2 axis = input.Axis();
    engine::Body* body = GetObject().GetComponent<engine::Body>();
    // Set on every frame, also with a zero axis, which is what stops the body when the input is
    // let go. It therefore has to come before the early return below.
    if (body) body->SetVelocity(axis * _speed);
    auto* figure = GetObject().GetComponentInChildren<engine::SkeletonAnimation>();
    // An axis shorter than 0.05 counts as standing still, so slight stick noise does not start a
    // walk.
    const bool moving = glm::length(axis) > 0.05f;
    if (moving && !_walking) {
        _walking = true;
        // Fixed for the whole walk: both log lines name the device that started it, even if the
        // player changes over midway.
        _byKeys = input.KeyAxis() != glm::vec2(0.0f);
        _wentHalfAUnit = false;
        _walkStart = glm::vec2(GetObject().WorldPosition());
        if (figure) figure->Play("run", true);
    } else if (!moving && _walking) {
        EndWalk();
        if (figure) figure->Play("idle", true);
    }
    if (!moving) return;
    // Measured in a straight line from where the walk began, not along the path, so circling near
    // the start does not count. The flag keeps it to one line per walk.
    if (!_wentHalfAUnit && glm::distance(glm::vec2(GetObject().WorldPosition()), _walkStart) >= 0.5f) {
        _wentHalfAUnit = true;
        engine::Log::Info(
            fmt::format("Sandbox: {} has gone half a unit by {}", GetObject().Name(), _byKeys ? "keys" : "stick"));
    }
    // Going almost straight up or down keeps the last facing, which would otherwise flicker as x
    // changes sign.
    if (figure && std::abs(axis.x) > 0.1f) figure->SetFlipX(axis.x < 0.0f);
    if (engine::Object* torch = _torch.Get()) {
        // The cone shines along its object's up: turn up onto the direction of travel.
        const float degrees = std::atan2(-axis.x, axis.y) * 180.0f / kPi;
        // The angle is counter-clockwise from up: travel along (0, 1) gives 0 degrees, right along
        // (1, 0) gives -90 and left along (-1, 0) gives 90.
        torch->SetLocalEuler({0.0f, 0.0f, degrees});
    }
}

// Reports the walk from `_walkStart` and `_byKeys`, which keep their values until the next walk
// starts.
void SandboxWalker::EndWalk() {
    _walking = false;
    const glm::vec2 now(GetObject().WorldPosition());
    engine::Log::Info(fmt::format("Sandbox: {} walked by {} from {} to {}", GetObject().Name(),
                                  _byKeys ? "keys" : "stick", Where(_walkStart), Where(now)));
}

void SandboxChaser::Describe(engine::Class<SandboxChaser>& type) {
    type.Field("_target", &SandboxChaser::_target).Field("_every", &SandboxChaser::_every);
}

void SandboxChaser::OnUpdate() {
    // Counts down even while the agent or target is missing, so the chase begins on the first
    // frame that has both once the wait has run out.
    _wait -= engine::Run::Current().GetClock().DeltaTime();
    engine::NavAgent* agent = GetObject().GetComponent<engine::NavAgent>();
    engine::Object* target = _target.Get();
    if (!agent || !target) return;
    if (_wait <= 0.0f) {
        // Restarted from the full interval rather than added to, so one long frame leads to one
        // new destination and not to several in a row.
        _wait = _every;
        agent->SetDestination(glm::vec2(target->WorldPosition()));
    }
    // Faces the way the agent really moves, which can differ from the direction of the target when
    // the path bends. Near-zero sideways speed leaves the facing alone.
    if (auto* sprite = GetObject().GetComponent<engine::SpriteRenderer>();
        sprite && std::abs(agent->Velocity().x) > 0.1f)
        sprite->SetFlipX(agent->Velocity().x < 0.0f);
}

void SandboxLights::Describe(engine::Class<SandboxLights>& type) {
    type.Field("_button", &SandboxLights::_button)
        .Field("_label", &SandboxLights::_label)
        .Field("_global", &SandboxLights::_global)
        .Field("_darkLevel", &SandboxLights::_darkLevel)
        .Field("_lit", &SandboxLights::_lit)
        .Operation("Toggle", &SandboxLights::Toggle);
}

void SandboxLights::OnStart() {
    if (engine::Button* button = _button.Get()) _clicked = button->clicked.Subscribe([this] { Toggle(); });
    // Brings the light and the label in line with the starting value of `_lit` before any press.
    Show();
    engine::Log::Info("Sandbox: ready");
}

// Logs a press once its frame is over. A press in frame 100 is passed over by any update in frame
// 100 and reported by the one in frame 101. Two presses within one frame give a single line, with
// the later number.
void SandboxLights::OnUpdate() {
    // A later frame's update comes after the press's frame was drawn.
    if (_drawnPresses == _presses || engine::Run::Current().GetClock().FrameCount() <= _pressFrame) return;
    _drawnPresses = _presses;
    engine::Log::Info(fmt::format("Sandbox: lights {} drawn (press {})", _lit ? "on" : "off", _presses));
}

void SandboxLights::Toggle() {
    _lit = !_lit;
    ++_presses;
    _pressFrame = engine::Run::Current().GetClock().FrameCount();
    Show();
    engine::Log::Info(fmt::format("Sandbox: lights {} (press {})", _lit ? "on" : "off", _presses));
}

// The label names what the next press will do, so a lit room reads "LIGHTS OFF". A light or label
// that is not there is skipped.
void SandboxLights::Show() {
    if (engine::GlobalLight* global = _global.Get()) global->SetIntensity(_lit ? 1.0f : _darkLevel);
    if (engine::Text* label = _label.Get()) label->SetText(_lit ? "LIGHTS OFF" : "LIGHTS ON");
}

void SandboxLights::OnPause(bool paused) {
    engine::Log::Info(paused ? "Sandbox: paused" : "Sandbox: resumed");
}

void SandboxLights::OnFocus(bool focused) {
    engine::Log::Info(focused ? "Sandbox: focus gained" : "Sandbox: focus lost");
}

void RegisterSandboxClasses(engine::Registry& registry) {
    registry.Register<SandboxWalker>("game::SandboxWalker");
    registry.Register<SandboxChaser>("game::SandboxChaser");
    registry.Register<SandboxLights>("game::SandboxLights");
}

}  // namespace game
