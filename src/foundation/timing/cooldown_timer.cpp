#include "foundation/timing/cooldown_timer.h"

#include <algorithm>
#include <cmath>

#include "engine/text/format.h"

namespace game::TrevikGames::Core {

namespace {
std::shared_ptr<ITimeSource> OrDefault(std::shared_ptr<ITimeSource> source) {
    return source ? std::move(source) : std::make_shared<StartupRealtimeSource>();
}
}  // namespace

CooldownTimer::CooldownTimer(std::string name, std::shared_ptr<ITimeSource> timeSource)
    : _time(OrDefault(std::move(timeSource))), _name(name.empty() ? "Cooldown" : std::move(name)) {
    _nextReadyAt = Now();
}

CooldownTimer::CooldownTimer(float durationSeconds, bool startNow, std::string name,
                             std::shared_ptr<ITimeSource> timeSource)
    : CooldownTimer(std::move(name), std::move(timeSource)) {
    Init(durationSeconds, startNow);
}

void CooldownTimer::Init(float durationSeconds, bool startNow) {
    if (durationSeconds < 0.0f) return;
    _initialized = true;
    _duration = durationSeconds;
    _isPaused = false;
    _pauseStartedAt = 0.0;
    _nextReadyAt = startNow ? Now() + _duration : Now();
}

void CooldownTimer::Start() {
    if (_duration <= 0.0f) return;
    _initialized = true;
    _isPaused = false;
    _nextReadyAt = Now() + _duration;
}

void CooldownTimer::SetTimeSource(std::shared_ptr<ITimeSource> source) {
    _time = OrDefault(std::move(source));
}

void CooldownTimer::Reset() {
    if (!_initialized) return;
    _isPaused = false;
    _nextReadyAt = Now() + _duration;
}

void CooldownTimer::Reset(float newDurationSeconds) {
    if (newDurationSeconds < 0.0f) return;
    _initialized = true;
    _duration = newDurationSeconds;
    _isPaused = false;
    _nextReadyAt = Now() + _duration;
}

bool CooldownTimer::IsReady() const {
    if (_isPaused) return false;
    if (!_initialized) return true;
    return Now() >= _nextReadyAt;
}

void CooldownTimer::Consume(float durationSeconds) {
    if (durationSeconds < 0.0f || _isPaused || !_initialized || Now() >= _nextReadyAt) return;
    _nextReadyAt -= durationSeconds;
}

void CooldownTimer::ConsumeExisting() {
    if (_initialized) Consume(_duration);
}

float CooldownTimer::Remaining() const {
    if (!_initialized) return 0.0f;
    const double now = _isPaused ? _pauseStartedAt : Now();
    return static_cast<float>(std::max(0.0, _nextReadyAt - now));
}

float CooldownTimer::Remaining01() const {
    return _duration > 0.0f ? Remaining() / _duration : 0.0f;
}

float CooldownTimer::Elapsed() const {
    if (!_initialized) return 0.0f;
    const double now = _isPaused ? _pauseStartedAt : Now();
    return static_cast<float>(std::max(0.0, now - (_nextReadyAt - _duration)));
}

void CooldownTimer::AddTime(float deltaSeconds) {
    if (_initialized) _nextReadyAt += deltaSeconds;
}

void CooldownTimer::SetNextReadyAt(double absoluteTimeSeconds) {
    _initialized = true;
    _nextReadyAt = absoluteTimeSeconds;
}

void CooldownTimer::Pause() {
    if (!_initialized || _isPaused) return;
    _isPaused = true;
    _pauseStartedAt = Now();
}

void CooldownTimer::Resume() {
    if (!_initialized || !_isPaused) return;
    _nextReadyAt += Now() - _pauseStartedAt;
    _isPaused = false;
    _pauseStartedAt = 0.0;
}

void CooldownTimer::MakeReady() {
    if (!_initialized) return;
    _isPaused = false;
    _nextReadyAt = Now();
}

void CooldownTimer::SetRemaining(float remainingSeconds) {
    _initialized = true;
    _isPaused = false;
    _nextReadyAt = Now() + std::max(0.0f, remainingSeconds);
}

bool CooldownTimer::TrySetRemaining(float remainingSeconds) {
    if (!_initialized) return false;
    SetRemaining(remainingSeconds);
    return true;
}

void CooldownTimer::SetRemainingNormalized(float t01) {
    if (!_initialized || _duration <= 0.0f) return;
    SetRemaining(std::clamp(t01, 0.0f, 1.0f) * _duration);
}

std::string CooldownTimer::RemainingLabel() const {
    const float remaining = Remaining();
    if (remaining <= 0.0f) return "00:00";
    // A time span to the nearest millisecond, then whole minutes (capped) and the seconds part.
    const auto milliseconds = static_cast<int64_t>(std::llround(static_cast<double>(remaining) * 1000.0));
    const int64_t totalSeconds = milliseconds / 1000;
    const int64_t minutes = std::min<int64_t>(99, totalSeconds / 60);
    return engine::Padded(minutes, 2) + ":" + engine::Padded(totalSeconds % 60, 2);
}

}  // namespace game::TrevikGames::Core
