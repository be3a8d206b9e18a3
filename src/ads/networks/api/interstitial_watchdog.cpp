/*
 * Lets the ad's real close answer and a game-time timer race for one callback; whichever reaches
 * the guard first decides the result.
 */
#include "ads/networks/api/interstitial_watchdog.h"

#include "engine/core/log.h"
#include "engine/task/waits.h"

namespace game {

void GuardedCallback::operator()(bool success) {
    if (_fired) return;
    // Set before cancelling and calling out, so a nested call returns at once.
    _fired = true;
    _cancel.Cancel();
    // Run from a local, the callback survives even if it drops the last reference to this guard.
    if (const auto onClosed = std::move(_onClosed)) onClosed(success);
}

engine::Task<> WatchdogAsync(std::shared_ptr<GuardedCallback> guard, engine::CancellationToken token, double seconds) {
    try {
        co_await engine::Delay(seconds, token);
    } catch (const engine::TaskCanceled&) {
        co_return;  // the real answer came first
    }
    engine::Log::Warning("[AdsUtils] Interstitial callback timed out — forcing close.");
    (*guard)(false);
}

}  // namespace game
