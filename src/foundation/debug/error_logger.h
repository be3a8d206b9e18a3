#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/registry/registry.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/selectable.h"
#include "foundation/debug/debug_manager.h"
#include "foundation/debug/log_type.h"

namespace game {

/// Files selected console entries into a daily text file in the data folder and shows them as toasts, each only
/// under its build condition. Idle until Initialize; each Initialize adds its handlers again (a second call files
/// and shows every entry twice). Its handlers end with the run.
class ErrorLogger {
public:
    struct LogSetting {
        LogSetting() = default;
        LogSetting(std::vector<LogType> list, DebugModeFlag logFlag, DebugModeFlag showToastFlag)
            : logTypesIncluded(std::move(list)), logFlag(logFlag), showToastFlag(showToastFlag) {}

        std::vector<LogType> logTypesIncluded{LogType::Error, LogType::Exception};
        DebugModeFlag logFlag = DebugModeFlag::Always;
        DebugModeFlag showToastFlag = DebugModeFlag::DevBuild;
    };

    /// The default setting when none is given.
    static void Initialize(const LogSetting* setting = nullptr);
    static void Initialize(const LogSetting& setting) { Initialize(&setting); }
    /// Filing only in debug builds when asked, of the given kinds (the default kinds when the list is empty).
    static void Initialize(const std::vector<LogType>& list, bool onlyLogInDebugBuild);

    /// The setting's kinds; empty before Initialize, where writing is ignored.
    static std::vector<LogType> LogTypesIncluded();
    static void SetLogTypesIncluded(std::vector<LogType> types);

    static void HandleLog(const std::string& logString, const std::string& stackTrace, LogType type);
    static void ShowToast(const std::string& logString, const std::string& stackTrace, LogType type);
    static bool LogTypeIsIncluded(LogType type);
    /// "yyyy-MM-dd HH:mm:ssZ: message\nLog type: Error.\nStack trace:\ntrace\n" (local time, written with Z).
    static std::string CombineLogString(const std::string& logString, const std::string& stackTrace, LogType type);
    /// Appends to "<data folder>/log_yyyyMMdd.txt" and says so on the console; a file error is swallowed.
    static void LogToTextFile(const std::string& msg);
    /// Removes the handlers from the console, and the quit listener. Called when the app quits.
    static void OnApplicationQuitting();

    /// The app's quitting, heard through the quit hook of a hidden object that survives scene loads (the engine
    /// tells components, not static classes).
    class QuitListener : public engine::Component {
    protected:
        void OnQuit() override { ErrorLogger::OnApplicationQuitting(); }
    };

    static LogType TypeOf(engine::LogLevel level);

private:
    static void ListenForQuit();
};

/// A message shown on screen that removes itself after some seconds or when its button is tapped. It sits on the
/// root of a canvas: `text` shows the message, and the first engine::Button among its children closes it.
class ToastMessage : public engine::Component {
public:
    static void Describe(engine::Class<ToastMessage>& type);

    /// A copy of the resource "resources/ToastMessageCanvas" showing `msg` for `destroyAfterSec` seconds; an error
    /// line when the resource is missing.
    static void ShowMessage(const std::string& msg, float destroyAfterSec);
    void Setup(const std::string& str, float destroyAfterSec);
    void OnOkButtonClick();

    engine::Handle<engine::Button> button;
    engine::Handle<engine::Text> text;

protected:
    void OnCreate() override;

private:
    engine::Subscription _click;
};

/// The sample scene's controller: starts the logger, flips debug mode with a toast and reloads, throws on demand.
class DebugSwitchExampleController : public engine::Component {
public:
    static constexpr const char* DEBUGSWITCHEXAMPLE_SCENE_NAME = "DebugSwitchExample";
    static void Describe(engine::Class<DebugSwitchExampleController>& type);

    void ToggleDebugMode();
    [[noreturn]] void TestThrowException();

protected:
    void OnStart() override { ErrorLogger::Initialize(); }
};

}  // namespace game
