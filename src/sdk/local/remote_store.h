#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace sdk {

/// The stand-in's remote values: what the last fetch brought, what is active, and the in-app defaults. Fetches and
/// activations write it on the worker thread while the frame loop reads it, hence the lock.
struct RemoteStore {
    mutable std::mutex mutex;
    std::optional<std::map<std::string, std::string>> fetched;
    std::map<std::string, std::string> active;
    std::map<std::string, std::string> defaults;
};

}  // namespace sdk
