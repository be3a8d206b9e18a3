#pragma once

#include <functional>

// The calls the game makes to the social SDK: start it once at launch and report the app's activation. The
// completion of Init is delivered on the frame loop, never inside the call.

namespace sdk::facebook {

/// Starts the SDK; `onInitComplete` (may be empty) runs once the start has ended, well or not: ask IsInitialized.
void Init(std::function<void()> onInitComplete);
/// The SDK has started.
bool IsInitialized();
/// Reports that the app came to the foreground; ignored before the SDK has started.
void ActivateApp();

}  // namespace sdk::facebook
