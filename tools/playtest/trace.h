#pragma once

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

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

/// The last few lines of the game's log, for the message of a step that did not finish. Fed from any thread.
class LogTail {
public:
    static constexpr size_t kLines = 8;

    void Add(std::string line) {
        std::lock_guard lock(_mutex);
        _lines.push_back(std::move(line));
        if (_lines.size() > kLines) _lines.pop_front();
    }
    std::vector<std::string> Lines() const {
        std::lock_guard lock(_mutex);
        return {_lines.begin(), _lines.end()};
    }

private:
    mutable std::mutex _mutex;
    std::deque<std::string> _lines;
};

}  // namespace playtest
