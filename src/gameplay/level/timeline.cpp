/*
 * Runs a level's timed phases from one timer condition and mirrors the time left on a bar and
 * labels. Bus messages load the durations and start Prepare. From then on OnUpdate compares the
 * timer's Moment with the phase length and, once it is passed, exits the timer, announces the next
 * phase through ChangePhase and restarts the timer through StartPhase. Setup has to arrive before
 * the Prepare change, because the lengths are looked up in the table it fills. _totalTimer is the
 * length that the bar, the labels and the end checks share.
 */
#include "gameplay/level/timeline.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/text/format.h"
#include "engine/time/clock.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/image.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/level/level_sound.h"
#include "gameplay/profile/user.h"
#include "gameplay/stage/stage_data.h"

namespace game {

namespace {
constexpr const char* kCountDown = "Count Down";
constexpr const char* k3sHideRemain = "3sHideRemain";
constexpr const char* k3sRemain = "3sRemain";
constexpr const char* kClockTick4 = "ClockTick4";

// For messages that carry nothing but their name; ChangePhase builds its own because it has a
// payload.
void Send(const char* command) {
    GameplayService message = GameplayService::Make(command);
    ServicesDispatch::Execute(message);
}

void Show(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void Timeline::Describe(engine::Class<Timeline>& type) {
    type.Field("_timer", &Timeline::_timer)
        .Field("_slider", &Timeline::_slider)
        .Field("_preparePhaseText", &Timeline::_preparePhaseText)
        .Field("_debugTimeline", &Timeline::_debugTimeline)
        .Field("_hardMode", &Timeline::_hardMode)
        .Field("_sliderColor", &Timeline::_sliderColor)
        .Field("onPrepareCountDown", &Timeline::onPrepareCountDown)
        .Operation("Initalize", &Timeline::Initalize);
}

void Timeline::Initalize() {
    IsPlaying = true;
    GetObject().SetActive(true);
    // The handler captures this, so the subscription is held in a member and lives as long as the
    // component does.
    _gameplay = ServicesDispatch::Add<GameplayService>([this](GameplayService& message) {
                    OnGameplayMessage(message);
                }).Scoped();
}

float Timeline::RemainingTime() const {
    const FSM_Timer_Condition* timer = _timer.Get();
    // With 30 s in total and Moment at 31.2 the result is 0, not -1.2. Without a timer the full
    // length is returned.
    return std::max(_totalTimer - (timer ? timer->Moment : 0.0f), 0.0f);
}

void Timeline::OnGameplayMessage(GameplayService& message) {
    FSM_Timer_Condition* timer = _timer.Get();
    const std::string& command = message.name;
    if (command == GameplayService::Setup) {
        // Clearing first drops phases of an earlier setup that the new rules do not list, and all
        // entry counts start again at 0.
        _phaseGame.Clear();
        if (const StageSetup* setup = message.stageSetup.Get())
            for (const auto& [phase, seconds] : setup->PhaseGame())
                _phaseGame.Set(phase, PhaseInfo{seconds, 0});
        if (message.stageData) _mode = message.stageData->Mode();
    } else if (command == GameplayService::ChangePhase) {
        if (message.phase != E_Phase::Prepare) return;  // the clock sends the others itself
        // Prepare is entered directly and not through ChangePhase, so no second announcement goes
        // out and its count is not raised on this path.
        _currentPhase = E_Phase::Prepare;
        SetBarColor(E_Phase::Prepare);
        _totalTimer = Phase(E_Phase::Prepare).dur;
        if (timer) {
            timer->SetDuration(_totalTimer);
            timer->Enter();
        }
    } else if (command == GameplayService::JumpPhase) {
        AddtimeToPhase(message.phase, message.geneFloat);
    } else if (command == GameplayService::Pause || command == GameplayService::Result) {
        // Pausing the timer also halts OnUpdate, which returns early in that state, so play time,
        // bar and labels stand still together.
        if (timer) timer->SetState(FSM_Timer_Condition::E_State::Pause);
    } else if (command == GameplayService::Resume) {
        if (timer) timer->SetState(FSM_Timer_Condition::E_State::Playing);
    }
}

void Timeline::OnUpdate() {
    FSM_Timer_Condition* timer = _timer.Get();
    if (_currentPhase == E_Phase::Notset || !timer || !IsPlaying) return;
    if (timer->State() == FSM_Timer_Condition::E_State::Pause) return;

    _playTime += engine::Time::DeltaTime();
    // Read once, so that the bar, the labels and the end checks of one frame agree even after the
    // timer has been restarted further down.
    const float m = timer->Moment;

    // The bar drains from full to empty: 5 s into a 20 s phase gives 0.75.
    if (engine::Image* slider = _slider.Get()) slider->SetFillAmount(1.0f - m / _totalTimer);
    if (engine::Text* debug = _debugTimeline.Get()) {
        const int s = static_cast<int>(_totalTimer - m);  // truncated toward zero
        // With 95.7 s left, s is 95, which is shown as 1 minute and 35 seconds.
        debug->SetText(" " + engine::Padded(s / 60, 2) + ": " + engine::Padded(s % 60, 2));
    }

    switch (_currentPhase) {
        case E_Phase::Prepare: {
            const float prepare = Phase(E_Phase::Prepare).dur;
            if (engine::Text* label = _preparePhaseText.Get())
                label->SetText(std::to_string(engine::RoundToInt(prepare - m)));
            RaisePrepareCountDown(m / prepare);
            // FirstTime stands last because calling it spends the flag; placed first, it would use
            // up the sound on the first frame of the phase.
            if (_totalTimer - m < 4.0f && FirstTime(kCountDown)) LevelSound::PlayOneShot(kCountDown, 0.5f);
            if (m > prepare) {
                // The timer must be exited before StartPhase, since a running timer ignores Enter
                // and would carry the old Moment into Hide.
                timer->Exit();
                ChangePhase(E_Phase::Hide);
                if (engine::Text* label = _preparePhaseText.Get()) Show(&label->GetObject(), false);
                if (engine::Image* slider = _slider.Get()) Show(slider->GetObject().Parent(), true);
                if (engine::Text* debug = _debugTimeline.Get()) Show(&debug->GetObject(), true);
                StartPhase(E_Phase::Hide);
            }
            break;
        }
        case E_Phase::Hide:
            if (m > _totalTimer - 3.0f && FirstTime(k3sHideRemain)) Send(GameplayService::Time3sHideRemain);
            if (m > _totalTimer) {
                timer->Exit();
                ChangePhase(E_Phase::Angry);
                StartPhase(E_Phase::Angry);
            }
            break;
        case E_Phase::Angry:
            // In a 60 s phase the tick sounds just past 56 s, about a second ahead of the message
            // below, which goes out just past 57 s.
            if (_mode == E_Mode::Hunter && _totalTimer - m < 4.0f && FirstTime(kClockTick4))
                LevelSound::PlayOneShot(kClockTick4);
            if (m > _totalTimer - 3.0f && FirstTime(k3sRemain)) Send(GameplayService::Time3sRemain);
            if (m > _totalTimer) {
                // The end test would hold again on the next frame; clearing IsPlaying afterwards
                // stops OnUpdate at its first check, so TimeOut is not repeated.
                Send(GameplayService::TimeOut);
                IsPlaying = false;  // the timer itself runs on until something pauses it
            }
            break;
        case E_Phase::Notset:
            break;
    }
}

void Timeline::StartPhase(E_Phase phase) {
    _totalTimer = Phase(phase).dur;
    if (FSM_Timer_Condition* timer = _timer.Get()) {
        timer->SetDuration(_totalTimer);
        timer->Enter();
    }
}

// Records and announces the new phase but leaves the timer alone; the caller exits or enters it
// around this call.
void Timeline::ChangePhase(E_Phase phase) {
    _currentPhase = phase;
    SetBarColor(phase);
    if (phase == E_Phase::Hide) {
        // The catalogue's difficulty is not consulted: the built-in stage data decides the hard-mode colour.
        const auto data = StageData::LoadStage(User::StageId());
        // Runs after SetBarColor, so on a hard stage this colour replaces the ordinary Hide
        // colour.
        if (data && data->Difficulty() == E_Difficulty::Hard)
            if (engine::Image* slider = _slider.Get()) slider->SetColor(_hardMode);
    }
    PhaseInfo& info = Phase(phase);
    // Raised before the message is built, so the first entry is reported as 1.
    info.count += 1;

    GameplayService message = GameplayService::Make(GameplayService::ChangePhase);
    message.phase = phase;
    message.intParam = info.count;
    message.geneFloat = info.dur;
    ServicesDispatch::Execute(message);

    if (phase == E_Phase::Angry) {
        // Lasts what _totalTimer holds now: on the normal change that is still the Hide phase's length.
        _shakeTween = engine::TweenShakePosition(GetObject(), _totalTimer, glm::vec3(10.0f), 10, 90.0f, true);
    } else if (_shakeTween.IsAlive()) {
        _shakeTween.Kill(false);
    }
}

void Timeline::AddtimeToPhase(E_Phase phase, float seconds) {
    FSM_Timer_Condition* timer = _timer.Get();
    if (phase == _currentPhase) {
        // Time is added by winding the clock back: at 50 s of 60, adding 15 gives 35 and leaves 25
        // s. At 10 s the result stops at 0, so the time left cannot exceed the phase length.
        if (timer) timer->Moment = std::max(timer->Moment - seconds, 0.0f);
        // Hunter levels keep their warnings spent; the others may hear them again.
        if (_mode == E_Mode::Hide || _mode == E_Mode::Collect) {
            _boolFlags.erase(kClockTick4);
            _boolFlags.erase(k3sRemain);
        }
        return;
    }
    // Set ahead of ChangePhase because a jump to Angry times its shake by this value.
    _totalTimer = seconds;
    if (timer) timer->Enter();  // a running timer ignores this, so Moment is not reset
    ChangePhase(phase);
}

// Hands out a reference so that ChangePhase can raise the count in the table itself.
Timeline::PhaseInfo& Timeline::Phase(E_Phase phase) {
    if (PhaseInfo* info = _phaseGame.Find(phase)) return *info;
    engine::Log::Error("[Timeline] The stage's rules give no duration for the phase {}", EnumName(phase));
    return _phaseGame[phase];
}

// A phase without a colour of its own keeps the bar's present colour.
void Timeline::SetBarColor(E_Phase phase) {
    engine::Image* slider = _slider.Get();
    const engine::Color* color = _sliderColor.Find(phase);
    if (slider && color) slider->SetColor(*color);
}

bool Timeline::FirstTime(const char* flag) {
    // insert reports true only when the flag was not in the set yet, so asking and marking are one
    // step.
    return _boolFlags.insert(flag).second;
}

void Timeline::RaisePrepareCountDown(float share) {
    PrepareCountDown.Raise(share);
    onPrepareCountDown.Invoke(share);
}

}  // namespace game
