#pragma once

#include <exception>
#include <functional>
#include <source_location>
#include <string>

#include "foundation/debug/build_flags.h"
#include "foundation/debug/log_type.h"

namespace engine {
class Object;
}

namespace game::TrevikGames::Utils {

/// How much of the call stack a kind of console entry carries into the error logger's file.
enum class StackTraceLogType { None = 0, ScriptOnly = 1, Full = 2 };

/// The core library's console logger: plain, coloured, timed and profiled lines to the engine log, and a plain
/// text log file in the data folder. The game itself reads only `isDebugBuild`.
class Debug {
public:
    static const std::string& FileLogName();
    static void SetFileLogName(std::string name);

    static bool isDebugBuild() { return BuildFlags::IsDebugBuild(); }
    static constexpr bool IsEditor = false;
    static bool IsPlaying();
    static RuntimePlatform Platform() { return BuildFlags::Platform(); }
    static std::string PersistentDataPath() { return BuildFlags::PersistentDataPath(); }
    static std::string DataPath() { return BuildFlags::DataPath(); }
    static constexpr bool IsDevelopmentBuild = false;
    static bool IsMobilePlatform();

    /// The context object is named in the line.
    static void Log(const std::string& message, const engine::Object* context = nullptr);
    static void LogWarning(const std::string& message, const engine::Object* context = nullptr);
    static void LogError(const std::string& message, const engine::Object* context = nullptr);
    static void LogException(const std::exception& exception, const engine::Object* context = nullptr);
    /// No check is made, on purpose: asserts cost nothing in shipped code.
    static void Assert(bool condition) {}
    static void Assert(bool condition, const std::string& message) {}
    static void Log(const std::string& message, const std::string& htmlColor);
    static void LogBold(const std::string& message);
    static void LogItalic(const std::string& message);
    static void LogKV(const std::string& key, const std::string& value, const std::string& keyColor = "#00CED1");
    static void LogInfo(const std::string& message);
    static void LogSuccess(const std::string& message);
    static void LogFail(const std::string& message);
    static void LogNetwork(const std::string& message);
    static void LogUI(const std::string& message);
    /// "[<local time in `format`>] message".
    static void LogTime(const std::string& message, const std::string& format = "HH:mm:ss.fff");
    /// "[file:line::member] message", the file without its folders. The defaults name the caller.
    static void LogCaller(const std::string& message, std::source_location where = std::source_location::current());
    static void LogCaller(const std::string& message, const std::string& file, int line, const std::string& member);
    /// Runs and times `action`: "<b>tag</b> took N ms"; a missing action is a warning.
    static void Profile(const std::string& tag, const std::function<void()>& action);
    static void BeginSample(const std::string& name) {}
    static void EndSample() {}
    /// Appends "<round-trip local time> message\n" to FileLogName in the data folder; a failure is a warning.
    static void LogToFile(const std::string& message);
    /// The stack trace the error logger files with entries of that kind: None (the start of every run) files
    /// none; the others file the calling thread's frames. The engine's console lines carry no trace of their
    /// own and there are no script frames apart from native ones, so ScriptOnly and Full file the same frames.
    static void SetStackTrace(LogType logType, StackTraceLogType stackTraceType);
    static StackTraceLogType StackTrace(LogType logType);
    /// The frames of the calling thread, one a line, when entries of that kind carry them; else empty.
    static std::string CaptureStackTrace(LogType logType);

    static std::string Colorize(const std::string& message, const std::string& htmlColor);
    static std::string Bold(const std::string& message) { return "<b>" + message + "</b>"; }
    static std::string Italic(const std::string& message) { return "<i>" + message + "</i>"; }
};

}  // namespace game::TrevikGames::Utils
