#pragma once

#include "engine/animation/clip_animation.h"
#include "engine/core/handle.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/registry/registry.h"
#include "engine/registry/scene_event.h"
#include "engine/task/routine.h"
#include "engine/tween/tween.h"

namespace game {

/// The shield around an immortal player: a ground ring, or a fly ring while flying. Its contact entry point pushes
/// the hunter back along the way it came. `_contact`, a trigger on the shield's object, is switched on only while a
/// ring shows, so a hunter already inside the ring when it appears is pushed back at once.
class ShieldFx : public engine::Component {
public:
    static void Describe(engine::Class<ShieldFx>& type);

    /// Shows one shield, then raises `_onShieldActive` once the activation clip has run (scaled time). The wait
    /// ends with the shield.
    void Active(bool onGround);
    void DeActive();
    /// Scene-bound contact: only an object named "Enemy" is pushed back `_bounceDistance` units in 0.2 s; its agent
    /// stops meanwhile and resumes at the end.
    void TriggerEnterEnemy(engine::Object& other);

    engine::Object* GroundShield() const { return _groundShield.Get(); }
    engine::Object* FlyShield() const { return _flyShield.Get(); }

    engine::SceneEvent _onShieldActive;

protected:
    void OnDestroy() override;
    /// A trigger collider on the shield's object routes its contacts here.
    void OnTriggerEnter(engine::Object& other) override { TriggerEnterEnemy(other); }

private:
    engine::Task<> Co_Active(float wait);

    engine::Handle<engine::Object> _groundShield;
    engine::Handle<engine::Object> _flyShield;
    engine::Handle<engine::ClipAnimation> _activeAnim;
    engine::Handle<engine::Collider> _contact;
    float _bounceDistance = 1.0f;
    engine::Tween _bounce;
    engine::Handle<engine::NavAgent> _bounced;
};

}  // namespace game
