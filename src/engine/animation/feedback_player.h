#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/animation/animation_driver.h"
#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/haptics/haptics.h"
#include "engine/registry/registry.h"

namespace engine {

enum class FeedbackKind {
    ScalePunch,     // local scale overshoots by `amount` and springs back, `vibrato` swings
    PositionShake,  // local position jitters within `amount`, fading out, `vibrato` new offsets a second
    ColourFlash,    // the Tintable colour goes to `colour` and back
    Sound,          // a one-shot of `sound` at `volume`
    Haptic,         // the preset `haptic`
};

/// One effect of a feedback sequence, starting `delay` seconds after Play.
struct FeedbackStep {
    FeedbackKind kind = FeedbackKind::ScalePunch;
    float delay = 0.0f;
    float duration = 0.2f;  // seconds; sounds and haptics are instant
    glm::vec3 amount{0.2f, 0.2f, 0.0f};
    int vibrato = 2;
    Color colour = Color::White();
    std::string sound;
    float volume = 1.0f;
    HapticPreset haptic = HapticPreset::LightImpact;
    Handle<Object> target;  // empty: the player's own object

    static void Describe(Class<FeedbackStep>& type);
};

/// A named, authored sequence of small effects played on demand (a hit, a pickup, a kill). The motion is added on
/// top of whatever else moves the object, and taken off again at the end or on Stop.
class FeedbackPlayer : public AnimatedComponent {
public:
    static void Describe(Class<FeedbackPlayer>& type);

    FeedbackPlayer() = default;
    FeedbackPlayer(std::string name, std::vector<FeedbackStep> steps)
        : _name(std::move(name)), _steps(std::move(steps)) {}

    const std::string& Name() const { return _name; }
    const std::vector<FeedbackStep>& Steps() const { return _steps; }
    void SetSteps(std::vector<FeedbackStep> steps);
    void SetUnscaledTime(bool unscaled) { _unscaled = unscaled; }

    /// Starts the sequence from its beginning (a running one is stopped first).
    void Play();
    /// Ends it at once, putting back scale, position and colour.
    void Stop();
    bool IsPlaying() const { return _playing; }
    /// Seconds from Play to the end of the last step.
    float Duration() const;
    Event<>& Finished() { return _finished; }

    void Animate(float deltaTime, float unscaledDeltaTime) override;

protected:
    void OnDisable() override;

private:
    struct Running {
        bool started = false;
        bool done = false;
        glm::vec3 applied{0.0f};  // offset written last frame
        glm::vec3 before{0.0f};   // the value when the step began
        glm::vec3 written{0.0f};  // the value this step wrote last
        Color original;
        glm::vec3 shake{0.0f};
        float nextShake = 0.0f;
    };
    Object* TargetOf(const FeedbackStep& step) const;
    void Begin(size_t index);
    void Apply(size_t index, float progress);
    void End(size_t index);

    std::string _name;
    std::vector<FeedbackStep> _steps;
    std::vector<Running> _running;
    float _elapsed = 0.0f;
    bool _playing = false;
    bool _unscaled = false;
    Event<> _finished;
};

/// Registers the feedback player, its steps and their kinds (and the haptic presets, for the steps that name one).
void RegisterFeedbackClasses(Registry& registry);

}  // namespace engine
