#pragma once

#include <functional>

// The system's tracking-consent request. Android has none and answers at once.

namespace sdk::tracking {

/// Asks the player; calls `answered` with the status (0: not determined, 1: restricted, 2: denied, 3: authorised),
/// within the call on systems that do not ask.
void RequestAuthorization(const std::function<void(int status)>& answered);

}  // namespace sdk::tracking
