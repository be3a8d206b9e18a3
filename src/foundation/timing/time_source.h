#pragma once

#include <chrono>

namespace game::TrevikGames::Core {

/// A clock for timers, in seconds on its own scale, as a float. Timers keep their stored moments as doubles, so a
/// float duration added to and taken from a float moment comes back exactly.
class ITimeSource {
public:
    virtual ~ITimeSource() = default;
    virtual float Now() const = 0;
};

/// Game time since start: follows the time scale and stands still at 0.
class ScaledTimeSource final : public ITimeSource {
public:
    float Now() const override;
};

/// Real seconds since the run started, whatever the time scale. The default for timers.
class StartupRealtimeSource final : public ITimeSource {
public:
    float Now() const override;
};

/// Seconds on the calendar clock since this source was built.
class SystemRealtimeSource final : public ITimeSource {
public:
    SystemRealtimeSource();
    float Now() const override;

private:
    std::chrono::system_clock::time_point _startTime;
};

}  // namespace game::TrevikGames::Core
