#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One line of the console.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
};

/// The console: every line goes to the listeners (the playtest trace, the error logger, tests) and, unless muted, to
/// standard error. Thread-safe: a line written on a worker thread reaches the listeners on that thread.
class Log {
public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Write(LogLevel level, std::string text);
    static void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    static void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    static void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    /// Returns an id for RemoveListener. Listeners are called in the order they were added.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    /// Stops copying lines to standard error (tests and playtest, which trace them instead).
    static void SetEcho(bool echo);
};

/// Captures the log while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    /// True when some line of that level contains the text.
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    int Count(LogLevel level) const;

private:
    struct State;
    std::shared_ptr<State> _state;
    int _id;
};

}  // namespace engine
