/*
 * Advances game, unscaled and real time from one figure a frame. BeginFrame returns the fixed
 * steps due without taking them off the accumulator; BeginFixedStep does that. So the caller must
 * run a BeginFixedStep and EndFixedStep pair for each step before the next frame.
 */
#include "engine/time/clock.h"

#include <algorithm>

namespace engine {

int Clock::BeginFrame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    _realTime += realSeconds;
    const double step = std::min(realSeconds, static_cast<double>(kMaxDeltaTime));
    _unscaledDelta = static_cast<float>(step);
    _unscaledTime += step;
    _delta = static_cast<float>(step * _timeScale);
    _time += step * _timeScale;
    ++_frame;

    // Fixed steps catch up with scaled time; at most a frame's worth, so a slow frame cannot snowball.
    _fixedAccumulator += step * _timeScale;
    const int due = static_cast<int>(_fixedAccumulator / kFixedDeltaTime);
    // The cap is 16 + 1 = 17 steps. At a time scale of 2 a full 1/3 s step makes 33 due, so 17 run
    // and the backlog is dropped.
    const int maxSteps = static_cast<int>(kMaxDeltaTime / kFixedDeltaTime) + 1;
    const int steps = std::min(due, maxSteps);
    if (due > maxSteps) _fixedAccumulator = 0.0;
    return steps;
}

void Clock::AdvanceRealOnly(double realSeconds) {
    _realTime += std::max(0.0, realSeconds);
}

void Clock::BeginFixedStep() {
    _inFixed = true;
    _fixedTime += kFixedDeltaTime;
    _fixedAccumulator -= kFixedDeltaTime;
    if (_fixedAccumulator < 0.0) _fixedAccumulator = 0.0;
}

void Clock::EndFixedStep() {
    _inFixed = false;
}

Clock::Calendar Clock::Now() const {
    const auto elapsed = std::chrono::duration<double>(_realTime - _calendarStartReal);
    return _calendarStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

void Clock::SetCalendar(Calendar now) {
    _calendarStart = now;
    _calendarStartReal = _realTime;
}

}  // namespace engine
