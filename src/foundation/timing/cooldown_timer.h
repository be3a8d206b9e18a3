#pragma once

#include <memory>
#include <string>

#include "foundation/timing/time_source.h"

namespace game::TrevikGames::Core {

/// Whether something may happen again yet: ready until started, then not ready for its duration. It can be paused
/// (never ready while paused, its remaining wait frozen), shortened, lengthened and shown as "mm:ss". An
/// uninitialised timer is always ready. Seconds throughout, on its time source. No operation fails: negative
/// durations are ignored and negative remaining times count as 0.
class CooldownTimer {
public:
    /// Not initialised; "Cooldown" without a name; real time since start-up without a source.
    explicit CooldownTimer(std::string name = {}, std::shared_ptr<ITimeSource> timeSource = nullptr);
    CooldownTimer(float durationSeconds, bool startNow, std::string name = {},
                  std::shared_ptr<ITimeSource> timeSource = nullptr);

    const std::string& Name() const { return _name; }
    float Duration() const { return _duration; }
    bool IsInitialized() const { return _initialized; }

    void Init(float durationSeconds, bool startNow = true);
    void Start();
    void SetTimeSource(std::shared_ptr<ITimeSource> source);
    void Reset();
    void Reset(float newDurationSeconds);
    bool IsReady() const;
    void Consume(float durationSeconds);
    void ConsumeExisting();
    float Remaining() const;
    /// Remaining over the duration; 0 when the duration is 0.
    float Remaining01() const;
    float Elapsed() const;
    void AddTime(float deltaSeconds);
    void SetNextReadyAt(double absoluteTimeSeconds);
    void Pause();
    void Resume();
    void MakeReady();
    void SetRemaining(float remainingSeconds);
    bool TrySetRemaining(float remainingSeconds);
    void SetRemainingNormalized(float t01);
    /// "mm:ss", minutes capped at 99: 75.4 s "01:15", 6000 s "99:00", 0.4 s "00:00".
    std::string RemainingLabel() const;

private:
    double Now() const { return static_cast<double>(_time->Now()); }

    std::shared_ptr<ITimeSource> _time;  // never empty
    bool _initialized = false;
    float _duration = 0.0f;
    double _nextReadyAt = 0.0;
    bool _isPaused = false;
    double _pauseStartedAt = 0.0;
    std::string _name;
};

}  // namespace game::TrevikGames::Core
