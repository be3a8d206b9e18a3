#pragma once

#include <exception>

#include "engine/core/log.h"

namespace engine::detail {

/// Runs a hook or callback; an exception is logged with `what` and the caller goes on.
template <class Call>
void Guarded(const char* what, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error("{} failed: {}", what, error.what());
    } catch (...) {
        Log::Error("{} failed with an unknown error", what);
    }
}

}  // namespace engine::detail
