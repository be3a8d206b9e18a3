/*
 * Switches the shield's rings and contact on and off, and pushes the hunter away on contact.
 * Activation starts a wait as long as the activation clip and then raises the scene event. A
 * contact stops the hunter's agent and starts a tween; the agent is released when the tween
 * completes, or in OnDestroy when the shield goes first.
 */
#include "gameplay/player/shield_fx.h"

#include "engine/animation/clip_animation.h"
#include "engine/core/object.h"
#include "engine/navigation/nav_agent.h"
#include "engine/task/waits.h"

namespace game {

void ShieldFx::Describe(engine::Class<ShieldFx>& type) {
    type.Field("_groundShield", &ShieldFx::_groundShield)
        .Field("_flyShield", &ShieldFx::_flyShield)
        .Field("_activeAnim", &ShieldFx::_activeAnim)
        .Field("_contact", &ShieldFx::_contact)
        .Field("_bounceDistance", &ShieldFx::_bounceDistance)
        .Field("_onShieldActive", &ShieldFx::_onShieldActive)
        .Operation("DeActive", &ShieldFx::DeActive);
}

void ShieldFx::Active(bool onGround) {
    if (auto* ground = _groundShield.Get()) ground->SetActive(onGround);
    if (auto* fly = _flyShield.Get()) fly->SetActive(!onGround);
    if (auto* contact = _contact.Get()) contact->SetEnabled(true);
    // Stays 0 without an animation or a first clip; the event is still raised, just without a clip
    // to wait for.
    float wait = 0.0f;
    if (auto* anim = _activeAnim.Get())
        if (auto* clip = anim->StateAt(0)) wait = clip->Length();
    // Owned by the shield: a shield destroyed during the wait raises nothing.
    Co_Active(wait).OwnedBy(Self()).Forget();
}

engine::Task<> ShieldFx::Co_Active(float wait) {
    co_await engine::Delay(wait);
    _onShieldActive.Invoke();
}

void ShieldFx::DeActive() {
    if (auto* ground = _groundShield.Get()) ground->SetActive(false);
    if (auto* fly = _flyShield.Get()) fly->SetActive(false);
    if (auto* contact = _contact.Get()) contact->SetEnabled(false);
}

void ShieldFx::TriggerEnterEnemy(engine::Object& other) {
    if (other.Name() != "Enemy") return;
    auto* agent = other.GetComponent<engine::NavAgent>();
    glm::vec2 velocity(0.0f);
    if (agent) {
        // Read before the agent is stopped, because the push direction comes from the velocity it
        // arrived with.
        velocity = agent->Velocity();
        agent->SetStopped(true);
    }
    const float length = glm::length(velocity);
    // A standing hunter has no direction, and dividing by its zero length must be avoided: it is
    // held in place for the tween. A velocity of (3, 4) gives (0.6, 0.8), so a distance of 1 moves
    // it by (-0.6, -0.8).
    const glm::vec2 direction = length <= 1e-5f ? glm::vec2(0.0f) : velocity / length;
    const glm::vec3 at = other.WorldPosition();
    const engine::Handle<engine::NavAgent> resume(agent);
    _bounced = resume;
    _bounce = engine::TweenMove(other, at - glm::vec3(direction * _bounceDistance, 0.0f), 0.2f)
                  .SetEase(engine::Ease::OutQuint)
                  .OnComplete([resume] {
                      if (engine::NavAgent* target = resume.Get()) target->SetStopped(false);
                  });
}

void ShieldFx::OnDestroy() {
    // The push ends with the shield; the hunter walks on.
    if (!_bounce.IsAlive()) return;
    _bounce.Kill();
    if (engine::NavAgent* agent = _bounced.Get()) agent->SetStopped(false);
}

}  // namespace game
