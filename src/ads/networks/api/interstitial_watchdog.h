#pragma once

#include <functional>
#include <memory>

#include "engine/task/cancellation.h"
#include "engine/task/task.h"

namespace game {

/// A close callback that runs once: the first call decides, later ones are ignored. The first call also cancels
/// the watchdog waiting on the guard's token. Main thread only.
class GuardedCallback {
public:
    explicit GuardedCallback(std::function<void(bool)> onClosed) : _onClosed(std::move(onClosed)) {}

    void operator()(bool success);
    bool Fired() const { return _fired; }
    engine::CancellationToken Token() const { return _cancel.Token(); }

private:
    bool _fired = false;
    engine::CancellationSource _cancel;
    std::function<void(bool)> _onClosed;
};

/// Waits `seconds` of game time (held while the time scale is 0, and while the app is paused for a full-screen ad);
/// then warns "[AdsUtils] Interstitial callback timed out — forcing close." and answers the guard with false. Ends
/// quietly when the token is cancelled first.
engine::Task<> WatchdogAsync(std::shared_ptr<GuardedCallback> guard, engine::CancellationToken token, double seconds);

}  // namespace game
