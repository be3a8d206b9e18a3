#include "foundation/debug/trevik_debug.h"

#include <execinfo.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "foundation/util/date_text.h"

namespace game::TrevikGames::Utils {

namespace {
struct DebugState {
    std::string fileLogName = "TrevikGames.log";
    std::array<StackTraceLogType, 5> stackTraces{};  // by LogType, all None
};
std::string WithContext(const std::string& message, const engine::Object* context) {
    return context ? message + " (" + context->Name() + ")" : message;
}
}  // namespace

const std::string& Debug::FileLogName() {
    return engine::PerRun<DebugState>().fileLogName;
}
void Debug::SetFileLogName(std::string name) {
    engine::PerRun<DebugState>().fileLogName = std::move(name);
}

void Debug::SetStackTrace(LogType logType, StackTraceLogType stackTraceType) {
    engine::PerRun<DebugState>().stackTraces.at(static_cast<size_t>(logType)) = stackTraceType;
}

StackTraceLogType Debug::StackTrace(LogType logType) {
    return engine::PerRun<DebugState>().stackTraces.at(static_cast<size_t>(logType));
}

std::string Debug::CaptureStackTrace(LogType logType) {
    if (StackTrace(logType) == StackTraceLogType::None) return {};
    std::array<void*, 64> frames{};
    const int count = ::backtrace(frames.data(), static_cast<int>(frames.size()));
    char** names = ::backtrace_symbols(frames.data(), count);  // one malloc'd block, ours to free
    if (!names) return {};
    std::string trace;
    for (int i = 1; i < count; ++i) {  // frame 0 is this function
        trace += names[i];
        trace += '\n';
    }
    std::free(static_cast<void*>(names));
    return trace;
}

bool Debug::IsPlaying() {
    const engine::Run* run = engine::Run::TryCurrent();
    return run && !run->QuitRequested();
}

bool Debug::IsMobilePlatform() {
    return Platform() == RuntimePlatform::Android || Platform() == RuntimePlatform::IPhonePlayer;
}

void Debug::Log(const std::string& message, const engine::Object* context) {
    engine::Log::Info(WithContext(message, context));
}
void Debug::LogWarning(const std::string& message, const engine::Object* context) {
    engine::Log::Warning(WithContext(message, context));
}
void Debug::LogError(const std::string& message, const engine::Object* context) {
    engine::Log::Error(WithContext(message, context));
}
void Debug::LogException(const std::exception& exception, const engine::Object* context) {
    engine::Log::Error(WithContext(exception.what(), context));
}
void Debug::Log(const std::string& message, const std::string& htmlColor) {
    engine::Log::Info(Colorize(message, htmlColor));
}
void Debug::LogBold(const std::string& message) {
    engine::Log::Info(Bold(message));
}
void Debug::LogItalic(const std::string& message) {
    engine::Log::Info(Italic(message));
}
void Debug::LogKV(const std::string& key, const std::string& value, const std::string& keyColor) {
    engine::Log::Info("{}: {}", Colorize(key, keyColor), value);
}
void Debug::LogInfo(const std::string& message) {
    Log(message, std::string("#5DA8FF"));
}
void Debug::LogSuccess(const std::string& message) {
    Log(message, std::string("#35C46A"));
}
void Debug::LogFail(const std::string& message) {
    Log(message, std::string("#FF3B30"));
}
void Debug::LogNetwork(const std::string& message) {
    Log(message, std::string("#A970FF"));
}
void Debug::LogUI(const std::string& message) {
    Log(message, std::string("#FF9F0A"));
}

void Debug::LogTime(const std::string& message, const std::string& format) {
    engine::Log::Info("[" + FormatDateTime(LocalNow(), format) + "] " + message);
}

void Debug::LogCaller(const std::string& message, std::source_location where) {
    LogCaller(message, where.file_name(), static_cast<int>(where.line()), where.function_name());
}

void Debug::LogCaller(const std::string& message, const std::string& file, int line, const std::string& member) {
    const std::string name = std::filesystem::path(file).filename().string();
    engine::Log::Info("[{}:{}::{}] {}", name, line, member, message);
}

void Debug::Profile(const std::string& tag, const std::function<void()>& action) {
    if (!action) {
        engine::Log::Warning(tag + ": action is null");
        return;
    }
    // A wall-clock measurement on purpose: this reports how long the work took on this machine.
    const auto start = std::chrono::steady_clock::now();
    action();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    engine::Log::Info("{} took {} ms", Bold(tag), elapsed.count());
}

void Debug::LogToFile(const std::string& message) {
    try {
        const std::filesystem::path path = std::filesystem::path(PersistentDataPath()) / FileLogName();
        std::ofstream file(path, std::ios::app);
        if (!file) throw std::runtime_error("cannot open " + path.string());
        file << engine::RoundTripText(LocalNow()) << ' ' << message << '\n';
        if (!file) throw std::runtime_error("cannot write " + path.string());
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("LogToFile failed: ") + error.what());
    }
}

std::string Debug::Colorize(const std::string& message, const std::string& htmlColor) {
    return "<color=" + htmlColor + ">" + message + "</color>";
}

}  // namespace game::TrevikGames::Utils
