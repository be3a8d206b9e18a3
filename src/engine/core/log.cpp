/*
 * Sends log lines to standard error and to registered listeners, all through one process-wide hub
 * guarded by a mutex. Writing copies the hub's settings under the lock and delivers after
 * releasing it. A capture is itself a listener that gathers lines into its own separately locked
 * state, which its queries then read.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogHub {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool echo = true;
};

LogHub& Hub() {
    static LogHub hub;  // plain data with no run state; lives for the process
    return hub;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace

void Log::Write(LogLevel level, std::string text) {
    LogHub& hub = Hub();
    // Listeners run from this copy with the mutex released, because it is not recursive: a
    // listener that logs, or adds or removes a listener, would otherwise deadlock. In return, a
    // listener removed during delivery may still get this line.
    std::vector<std::pair<int, Listener>> snapshot;
    bool echo;
    {
        std::lock_guard lock(hub.mutex);
        snapshot = hub.listeners;
        echo = hub.echo;
    }
    const LogEntry entry{level, std::move(text)};
    if (echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.text.c_str());
    for (auto& [id, listener] : snapshot)
        listener(entry);
}

int Log::AddListener(Listener listener) {
    LogHub& hub = Hub();
    std::lock_guard lock(hub.mutex);
    // Ids count up from 1 and are not reused after a removal.
    const int id = hub.nextId++;
    hub.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogHub& hub = Hub();
    std::lock_guard lock(hub.mutex);
    std::erase_if(hub.listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEcho(bool echo) {
    LogHub& hub = Hub();
    std::lock_guard lock(hub.mutex);
    hub.echo = echo;
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : _state(std::make_shared<State>()) {
    // The listener shares ownership of the state rather than pointing at the capture, so a write
    // on another thread that copied the listener before its removal still has somewhere to store
    // its line.
    _id = Log::AddListener([state = _state](const LogEntry& entry) {
        std::lock_guard lock(state->mutex);
        state->entries.push_back(entry);
    });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(_id);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_state->mutex);
    return _state->entries;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    std::lock_guard lock(_state->mutex);
    for (const LogEntry& entry : _state->entries)
        if (entry.level == level && entry.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(_state->mutex);
    for (const LogEntry& entry : _state->entries)
        if (entry.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_state->mutex);
    int count = 0;
    for (const LogEntry& entry : _state->entries)
        count += entry.level == level ? 1 : 0;
    return count;
}

}  // namespace engine
