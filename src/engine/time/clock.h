#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

/// Every kind of time the game reads, from one source that the frame loop (or a test) drives.
///  - Scaled time: game time, slowed or stopped by the time scale. Delays and gameplay use it.
///  - Unscaled time: frame time that ignores the time scale but stops while the app is paused.
///  - Real time: seconds since the run began, going on while the app is paused or an ad is up.
///  - The calendar: local wall-clock time, advancing with real time from a start a test may set.
class Clock {
public:
    using Calendar = std::chrono::system_clock::time_point;

    static constexpr float kFixedDeltaTime = 0.02f;      // seconds a physics step
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;  // a frame never steps the game further than this

    /// Starts a frame that `realSeconds` of real time after the last one. Returns the number of fixed steps due.
    int BeginFrame(double realSeconds);
    /// Real time passes with no game frame (the app is in the background).
    void AdvanceRealOnly(double realSeconds);
    /// Sets the clock to the fixed step while fixed hooks run, and back afterwards.
    void BeginFixedStep();
    void EndFixedStep();

    float DeltaTime() const { return _inFixed ? kFixedDeltaTime * _timeScale : _delta; }
    float UnscaledDeltaTime() const { return _unscaledDelta; }
    float Time() const { return static_cast<float>(_inFixed ? _fixedTime : _time); }
    double TimePrecise() const { return _inFixed ? _fixedTime : _time; }
    float UnscaledTime() const { return static_cast<float>(_unscaledTime); }
    double UnscaledTimePrecise() const { return _unscaledTime; }
    double RealTime() const { return _realTime; }
    float TimeSinceLevelLoad() const { return static_cast<float>(_time - _levelLoadedAt); }
    int64_t FrameCount() const { return _frame; }
    /// Progress of the frame between the last fixed step and the next, for drawing moving bodies smoothly.
    float FixedAlpha() const { return static_cast<float>(_fixedAccumulator / kFixedDeltaTime); }

    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    /// A single scene load restarts time since level load.
    void MarkLevelLoaded() { _levelLoadedAt = _time; }

    Calendar Now() const;
    void SetCalendar(Calendar now);

private:
    double _time = 0.0;
    double _fixedTime = 0.0;
    double _unscaledTime = 0.0;
    double _realTime = 0.0;
    double _levelLoadedAt = 0.0;
    double _fixedAccumulator = 0.0;
    float _delta = 0.0f;
    float _unscaledDelta = 0.0f;
    float _timeScale = 1.0f;
    int64_t _frame = 0;
    bool _inFixed = false;
    Calendar _calendarStart = std::chrono::system_clock::now();
    double _calendarStartReal = 0.0;
};

/// The current run's clock.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float Now();
    static float Unscaled();
    static double Real();
    static float Scale();
    static void SetScale(float scale);
    static float SinceLevelLoad();
    static int64_t Frame();
};

}  // namespace engine
