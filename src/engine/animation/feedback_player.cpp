/*
 * Plays a list of timed effects on objects: scale punches, shakes, colour flashes, sounds and
 * haptics. Play resets one Running record per step, and Animate then advances a shared clock and
 * takes each step through Begin, Apply and End. _running matches _steps by index, so the list must
 * not change while playing. Scale and position effects are added as offsets on top of the current
 * value, while a flash writes the colour outright. Stop ends the started steps early, which puts
 * their values back, and does not raise the finished event.
 */
#include "engine/animation/feedback_player.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/animated_property.h"
#include "engine/audio/audio_system.h"
#include "engine/core/random.h"

namespace engine {

void FeedbackStep::Describe(Class<FeedbackStep>& type) {
    type.Field("kind", &FeedbackStep::kind)
        .Field("delay", &FeedbackStep::delay)
        .Field("duration", &FeedbackStep::duration)
        .Field("amount", &FeedbackStep::amount)
        .Field("vibrato", &FeedbackStep::vibrato)
        .Field("colour", &FeedbackStep::colour)
        .Field("sound", &FeedbackStep::sound)
        .Field("volume", &FeedbackStep::volume)
        .Field("haptic", &FeedbackStep::haptic)
        .Field("target", &FeedbackStep::target);
}

// Play and Stop are also exposed by name, alongside the authored fields.
void FeedbackPlayer::Describe(Class<FeedbackPlayer>& type) {
    type.Field("_name", &FeedbackPlayer::_name)
        .Field("_steps", &FeedbackPlayer::_steps)
        .Field("_unscaled", &FeedbackPlayer::_unscaled)
        .Operation("Play", &FeedbackPlayer::Play)
        .Operation("Stop", &FeedbackPlayer::Stop);
}

void RegisterFeedbackClasses(Registry& registry) {
    registry.RegisterEnum<FeedbackKind>("engine::FeedbackKind", {{"ScalePunch", FeedbackKind::ScalePunch},
                                                                 {"PositionShake", FeedbackKind::PositionShake},
                                                                 {"ColourFlash", FeedbackKind::ColourFlash},
                                                                 {"Sound", FeedbackKind::Sound},
                                                                 {"Haptic", FeedbackKind::Haptic}});
    registry.RegisterEnum<HapticPreset>("engine::HapticPreset", {{"Selection", HapticPreset::Selection},
                                                                 {"Success", HapticPreset::Success},
                                                                 {"Warning", HapticPreset::Warning},
                                                                 {"Failure", HapticPreset::Failure},
                                                                 {"LightImpact", HapticPreset::LightImpact},
                                                                 {"MediumImpact", HapticPreset::MediumImpact},
                                                                 {"HeavyImpact", HapticPreset::HeavyImpact},
                                                                 {"Rigid", HapticPreset::Rigid},
                                                                 {"Soft", HapticPreset::Soft}});
    registry.Register<FeedbackStep>("engine::FeedbackStep");
    registry.Register<FeedbackPlayer>("engine::FeedbackPlayer");
}

// Stopping comes first because End still needs the old steps to know what to put back.
void FeedbackPlayer::SetSteps(std::vector<FeedbackStep> steps) {
    Stop();
    _steps = std::move(steps);
}

float FeedbackPlayer::Duration() const {
    float end = 0.0f;
    for (const FeedbackStep& step : _steps) {
        // Sounds and haptics count only by their delay: a shake with delay 0.2 and duration 0.5
        // ends at 0.7, a sound with delay 1 at 1, so the result is 1.
        const bool instant = step.kind == FeedbackKind::Sound || step.kind == FeedbackKind::Haptic;
        end = std::max(end, step.delay + (instant ? 0.0f : std::max(step.duration, 0.0f)));
    }
    return end;
}

// Falls back to the player's own object when the step's handle tests false. Callers still check
// the result for null.
Object* FeedbackPlayer::TargetOf(const FeedbackStep& step) const {
    return step.target ? step.target.Get() : &GetObject();
}

void FeedbackPlayer::Play() {
    // Puts back whatever a running play had changed, so that Begin records the resting values and
    // not a half-finished punch.
    Stop();
    _running.assign(_steps.size(), Running{});
    _elapsed = 0.0f;
    _playing = true;
    // With an empty list, or only instant steps without delay, the finished event is raised inside
    // this call.
    Animate(0.0f, 0.0f);  // steps without delay start in this frame
}

void FeedbackPlayer::Stop() {
    if (!_playing) return;
    // Steps still waiting for their delay changed nothing, and finished ones have already been put
    // back.
    for (size_t i = 0; i < _running.size(); ++i)
        if (_running[i].started && !_running[i].done) End(i);
    _playing = false;
}

void FeedbackPlayer::OnDisable() {
    // Values are restored before the component leaves the driver, since no further step would come
    // to do it.
    Stop();
    AnimatedComponent::OnDisable();
}

void FeedbackPlayer::Animate(float deltaTime, float unscaledDeltaTime) {
    if (!_playing) return;
    // One clock serves the whole list, and each step measures its progress from its own delay.
    _elapsed += _unscaled ? unscaledDeltaTime : deltaTime;
    bool allDone = true;
    // Steps run in order of the list; those due in the same frame start in that order.
    for (size_t i = 0; i < _steps.size() && _playing; ++i) {
        const FeedbackStep& step = _steps[i];
        Running& running = _running[i];
        if (running.done) continue;
        if (_elapsed < step.delay) {
            allDone = false;
            continue;
        }
        if (!running.started) Begin(i);
        // Begin marks sounds and haptics as done, so they never reach Apply or End.
        if (running.done) continue;
        // With delay 0.2 and duration 0.5, an elapsed time of 0.45 gives 0.5. A step without
        // duration gets 1 and ends in the frame it begins.
        const float progress = step.duration > 0.0f ? (_elapsed - step.delay) / step.duration : 1.0f;
        if (progress >= 1.0f) {
            End(i);
        } else {
            Apply(i, progress);
            allDone = false;
        }
    }
    if (_playing && allDone) {
        // Cleared before the event is raised, so a listener may call Play again and the new run is
        // not switched off afterwards.
        _playing = false;
        _finished.Raise();
    }
}

// Runs once per step and play. Instant steps do all their work here; the others record the value
// that End will need.
void FeedbackPlayer::Begin(size_t index) {
    const FeedbackStep& step = _steps[index];
    Running& running = _running[index];
    running.started = true;
    switch (step.kind) {
        case FeedbackKind::Sound:
            AudioSystem::Get().PlayOneShot(step.sound, step.volume);
            running.done = true;
            break;
        case FeedbackKind::Haptic:
            Haptics::Play(step.haptic);
            running.done = true;
            break;
        case FeedbackKind::ColourFlash:
            if (Object* target = TargetOf(step))
                if (Tintable* tint = FindTintable(*target)) running.original = tint->Tint();
            break;
        case FeedbackKind::ScalePunch:
            // written starts equal to before, so a step that ends without ever being applied still
            // restores the exact value.
            if (Object* target = TargetOf(step)) running.before = running.written = target->LocalScale();
            break;
        case FeedbackKind::PositionShake:
            if (Object* target = TargetOf(step)) running.before = running.written = target->LocalPosition();
            break;
    }
}

void FeedbackPlayer::Apply(size_t index, float progress) {
    const FeedbackStep& step = _steps[index];
    Running& running = _running[index];
    Object* target = TargetOf(step);
    if (!target) return;
    // Scales the punch and shake offsets down to nothing as the step nears its end, so ending
    // causes no visible jump.
    const float fade = 1.0f - progress;
    switch (step.kind) {
        case FeedbackKind::ScalePunch: {
            // The factors 2 and 0.5 cancel, which leaves vibrato half waves over the step. With
            // vibrato 1, progress 0.5 gives a swing of 1 and a fade of 0.5, so half the amount.
            const float swing = std::sin(progress * std::numbers::pi_v<float> * 2.0f *
                                         static_cast<float>(std::max(step.vibrato, 1)) * 0.5f);
            const glm::vec3 offset = step.amount * swing * fade;
            // Takes off the last offset before adding the new one, so changes made by other code
            // survive. If x is 1.6 with 0.1 applied and the new offset is 0.05, it becomes 1.55:
            // the others' 1.5 plus 0.05.
            target->SetLocalScale(target->LocalScale() - running.applied + offset);
            running.applied = offset;
            // Read back from the object, because End compares this with the object's value for
            // exact equality.
            running.written = target->LocalScale();
            break;
        }
        case FeedbackKind::PositionShake: {
            const float elapsed = progress * step.duration;
            // A direction is held for a while and only fades in between. Vibrato 2 picks a new one
            // every 1 / 20 = 0.05 seconds, and the minimum of 1 keeps the division valid.
            if (elapsed >= running.nextShake) {
                running.shake = {Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
                running.nextShake = elapsed + 1.0f / static_cast<float>(std::max(step.vibrato, 1) * 10);
            }
            const glm::vec3 offset = running.shake * step.amount * fade;
            target->SetLocalPosition(target->LocalPosition() - running.applied + offset);
            running.applied = offset;
            running.written = target->LocalPosition();
            break;
        }
        case FeedbackKind::ColourFlash:
            if (Tintable* tint = FindTintable(*target)) {
                // Up to the flash colour in the first fifth, then back.
                const float toward = progress < 0.2f ? progress / 0.2f : 1.0f - (progress - 0.2f) / 0.8f;
                // Blends from the colour recorded at the start, so tint changes made by other code
                // during the flash are overwritten.
                tint->SetTint(Lerp(running.original, step.colour, toward));
            }
            break;
        case FeedbackKind::Sound:
        case FeedbackKind::Haptic:
            break;
    }
}

void FeedbackPlayer::End(size_t index) {
    const FeedbackStep& step = _steps[index];
    Running& running = _running[index];
    // Set before the target is looked up, so a step whose target is gone still counts as finished.
    running.done = true;
    Object* target = TargetOf(step);
    if (!target) return;
    switch (step.kind) {
        // Untouched by anyone else, the value goes back exactly; otherwise only this step's offset comes off.
        case FeedbackKind::ScalePunch:
            // Subtracting the offset could leave a small rounding error, so the recorded value is
            // preferred. When two punches overlap on one object, each sees the other's writes and
            // takes only its own offset off.
            target->SetLocalScale(target->LocalScale() == running.written ? running.before
                                                                          : target->LocalScale() - running.applied);
            break;
        case FeedbackKind::PositionShake:
            target->SetLocalPosition(target->LocalPosition() == running.written
                                         ? running.before
                                         : target->LocalPosition() - running.applied);
            break;
        case FeedbackKind::ColourFlash:
            // The recorded colour is put back without a check for changes by other code.
            if (Tintable* tint = FindTintable(*target)) tint->SetTint(running.original);
            break;
        case FeedbackKind::Sound:
        case FeedbackKind::Haptic:
            break;
    }
    // The offset is no longer on the target, so the record must not hold one that could be taken
    // off again.
    running.applied = glm::vec3(0.0f);
}

}  // namespace engine
