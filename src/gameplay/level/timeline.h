#pragma once

#include <set>
#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/registry/ordered_map.h"
#include "engine/registry/registry.h"
#include "engine/registry/scene_event.h"
#include "engine/tween/tween.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/image.h"
#include "gameplay/ai/fsm_timer_condition.h"
#include "gameplay/level/level_types.h"
#include "gameplay/stage/stage_types.h"

namespace game {

class GameplayService;

/// The level's phase clock and its on-screen clock. Prepare, Hide and Angry run for the durations of the stage's
/// rules; the clock announces each change ("ChangePhase" with intParam = times entered, geneFloat = seconds), the
/// last 3 s of Hide ("Time3sHideRemain", once per level) and of Angry ("Time3sRemain"), and the end
/// ("TimeOut"), shows the time left, plays the countdown sounds, shakes in the Angry phase, and adds time on
/// "JumpPhase". The level start calls Initalize once; the level's own "ChangePhase" Prepare starts it. One phase is
/// handled per frame; the time base is a timer condition, which counts after this clock's frame step.
class Timeline : public engine::Component {
public:
    static void Describe(engine::Class<Timeline>& type);

    struct PhaseInfo {
        float dur = 0.0f;  // seconds
        int count = 0;     // times entered through a phase change
    };

    /// Turns the clock on, shows it, and starts listening to the level.
    void Initalize();

    /// Seconds of clock time played in this level, pauses excluded.
    float PlayTime() const { return _playTime; }
    bool IsPlaying = false;
    /// Seconds left in the current phase, never below 0.
    float RemainingTime() const;
    E_Phase CurrentPhase() const { return _currentPhase; }
    const engine::OrderedMap<E_Phase, PhaseInfo>& Phases() const { return _phaseGame; }
    FSM_Timer_Condition* Timer() const { return _timer.Get(); }

    /// Raised every frame of the prepare phase with the elapsed share of it (0 to 1), for code.
    engine::Event<float> PrepareCountDown;
    /// The same for scene files: each call receives the share as its number argument (the level screen binds its
    /// prepare lighting here).
    engine::SceneEvent onPrepareCountDown;

protected:
    void OnUpdate() override;

private:
    void OnGameplayMessage(GameplayService& message);
    void ChangePhase(E_Phase phase);
    void StartPhase(E_Phase phase);
    void AddtimeToPhase(E_Phase phase, float seconds);
    /// The phase's entry; a phase the rules left out is logged and counts as 0 s.
    PhaseInfo& Phase(E_Phase phase);
    void SetBarColor(E_Phase phase);
    /// True the first time for `flag` (until the flag is cleared).
    bool FirstTime(const char* flag);
    void RaisePrepareCountDown(float share);

    engine::Handle<FSM_Timer_Condition> _timer;
    engine::Handle<engine::Image> _slider;
    engine::Handle<engine::Text> _preparePhaseText;
    engine::Handle<engine::Text> _debugTimeline;
    engine::Color _hardMode = engine::Color::White();
    engine::OrderedMap<E_Phase, engine::Color> _sliderColor;

    engine::OrderedMap<E_Phase, PhaseInfo> _phaseGame;
    E_Phase _currentPhase = E_Phase::Notset;
    E_Mode _mode = E_Mode::Hide;
    float _totalTimer = 0.0f;
    engine::Tween _shakeTween;
    float _playTime = 0.0f;
    std::set<std::string> _boolFlags;  // one-shot flags raised so far
    engine::Subscription _gameplay;
};

}  // namespace game
