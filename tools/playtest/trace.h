#pragma once

#include <atomic>
#include <cstdio>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace playtest {

/// The trace: one JSON object a line, each with the simulated real time `t` (seconds) and its `kind`. Lines may come
/// from any thread (the log is written from workers too); they are stamped with the time of the frame in progress.
class Trace {
public:
    explicit Trace(std::FILE* out) : _out(out) {}

    /// The main loop moves simulated time on after each frame.
    void SetTime(double realSeconds) { _now.store(realSeconds); }
    /// Writes {"t": ..., "kind": kind, members...}.
    void Write(std::string_view kind, const nlohmann::ordered_json& members);

private:
    std::FILE* _out;
    std::mutex _mutex;
    std::atomic<double> _now{0.0};
};

}  // namespace playtest
