/*
 * Listens to the engine log and copies entries of the included types to a dated text file, to
 * on-screen toasts, or to both. Initialize stores the settings and registers the listeners; the
 * included types are looked up again for each entry. A per-thread flag stops the logger from
 * reacting to lines it causes itself. Listeners are removed on quitting or, at the latest, when
 * the per-run state is destroyed. A toast is a copy of a resource that closes on a click or after
 * a delay.
 */
#include "foundation/debug/error_logger.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/content/scene_builder.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "foundation/debug/build_flags.h"
#include "foundation/debug/trevik_debug.h"
#include "foundation/timing/ostra_routines.h"
#include "foundation/util/common_functions.h"
#include "foundation/util/date_text.h"

namespace game {

namespace {
struct ErrorLoggerState {
    // Keeps listeners from outliving the run whose state and post queue they use.
    ~ErrorLoggerState() { RemoveAll(); }
    void RemoveAll() {
        for (const int id : listeners)
            engine::Log::RemoveListener(id);
        // Emptied so that a second call, from the destructor after quitting, does not remove the
        // same ids again.
        listeners.clear();
    }
    std::optional<ErrorLogger::LogSetting> logSetting;
    std::vector<int> listeners;
    std::thread::id mainThread;
    engine::PostQueue* posts = nullptr;
    engine::Handle<ErrorLogger::QuitListener> quitListener;
};
ErrorLoggerState& State() {
    return engine::PerRun<ErrorLoggerState>();
}
// Set while the logger files or shows an entry: the lines that causes (its "Message logged to " report, a missing
// toast resource) are neither filed nor shown again, or an included type would loop without end.
thread_local bool t_writing = false;
// Clears the flag on every way out, exceptions included. It is a flag and not a count, so scopes
// must not nest: the inner one would clear it for the outer.
struct Writing {
    Writing() { t_writing = true; }
    ~Writing() { t_writing = false; }
};
constexpr std::string_view kLoggedTo = "Message logged to ";
}  // namespace

LogType ErrorLogger::TypeOf(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Error:
            return LogType::Error;
        case engine::LogLevel::Warning:
            return LogType::Warning;
        case engine::LogLevel::Info:
            return LogType::Log;
    }
    return LogType::Log;
}

// Null means default settings. The calling thread is recorded as the main thread, so call this
// from the frame loop. The two flags are tested only here: switching debug mode later neither adds
// nor removes a listener.
void ErrorLogger::Initialize(const LogSetting* setting) {
    auto& state = State();
    state.logSetting = setting ? *setting : LogSetting{};
    state.mainThread = std::this_thread::get_id();
    state.posts = &engine::Run::Current().Posts();
    if (DebugManager::CheckDebugFlag(state.logSetting->logFlag)) {
        state.listeners.push_back(
            engine::Log::AddListener([mainThread = state.mainThread](const engine::LogEntry& entry) {
                if (t_writing) return;
                const LogType type = TypeOf(entry.level);
                // The trace setting is the run's, read on the main thread only: a worker's entry is filed without one.
                const std::string trace = std::this_thread::get_id() == mainThread
                                              ? TrevikGames::Utils::Debug::CaptureStackTrace(type)
                                              : std::string();
                HandleLog(entry.text, trace, type);
            }));
    }
    if (DebugManager::CheckDebugFlag(state.logSetting->showToastFlag)) {
        // Fetched here and captured, so that a worker can post without looking up the current run.
        engine::PostQueue* posts = state.posts;
        const std::thread::id mainThread = state.mainThread;
        state.listeners.push_back(engine::Log::AddListener([posts, mainThread](const engine::LogEntry& entry) {
            if (t_writing) return;
            const LogType type = TypeOf(entry.level);
            if (std::this_thread::get_id() == mainThread) {
                ShowToast(entry.text, {}, type);
            } else {
                // Toasts are scene objects: make them on the frame loop.
                posts->Post([text = entry.text, type] { ShowToast(text, {}, type); });
            }
        }));
    }
    ListenForQuit();
}

void ErrorLogger::ListenForQuit() {
    auto& state = State();
    if (state.quitListener) return;  // one listener removes every handler, however many Initialize calls added
    engine::World& world = engine::Run::Current().GetWorld();
    engine::Object& object = world.CreateObject("ErrorLogger");
    // Without this, a scene load would destroy the quit listener while the log listeners were
    // still registered.
    world.DontDestroyOnLoad(object);
    state.quitListener = &object.AddComponent<QuitListener>();
}

void ErrorLogger::Initialize(const std::vector<LogType>& list, bool onlyLogInDebugBuild) {
    LogSetting setting;
    // An empty list keeps the default types instead of excluding everything. The toast flag also
    // stays at its default.
    if (!list.empty()) setting.logTypesIncluded = list;
    setting.logFlag = onlyLogInDebugBuild ? DebugModeFlag::DevBuild : DebugModeFlag::Always;
    Initialize(&setting);
}

std::vector<LogType> ErrorLogger::LogTypesIncluded() {
    const auto& setting = State().logSetting;
    // Before Initialize the list is empty, so no type counts as included and nothing is filed or
    // shown.
    return setting ? setting->logTypesIncluded : std::vector<LogType>{};
}

void ErrorLogger::SetLogTypesIncluded(std::vector<LogType> types) {
    // Ignored before Initialize, which would replace the settings anyway. Otherwise it applies
    // from the next entry on.
    if (auto& setting = State().logSetting) setting->logTypesIncluded = std::move(types);
}

bool ErrorLogger::LogTypeIsIncluded(LogType type) {
    const auto types = LogTypesIncluded();
    return std::find(types.begin(), types.end(), type) != types.end();
}

void ErrorLogger::HandleLog(const std::string& logString, const std::string& stackTrace, LogType type) {
    if (LogTypeIsIncluded(type)) LogToTextFile(CombineLogString(logString, stackTrace, type));
}

void ErrorLogger::ShowToast(const std::string& logString, const std::string& stackTrace, LogType type) {
    if (!LogTypeIsIncluded(type)) return;
    const Writing writing;
    ToastMessage::ShowMessage(logString, 5);
}

std::string ErrorLogger::CombineLogString(const std::string& logString, const std::string& stackTrace, LogType type) {
    // The text ends with a newline and LogToTextFile adds another, so a blank line separates
    // entries in the file: "<time>: Lost\nLog type: Error.\nStack trace:\n<trace>\n\n".
    return engine::SortableText(LocalNow()) + ": " + logString + "\nLog type: " + std::string(EnumName(type)) +
           ".\nStack trace:\n" + stackTrace + "\n";
}

void ErrorLogger::LogToTextFile(const std::string& msg) {
    const std::string path = BuildFlags::PersistentDataPath() + "/log_" + engine::DateStamp(LocalNow()) + ".txt";
    {
        // Opened for appending, so entries with the same date stamp collect in one file, across
        // runs too. The inner scope closes the file before its path is reported.
        std::ofstream file(path, std::ios::app);
        if (!file) return;  // a file error is swallowed: the console already holds the entry
        file << msg << '\n';
    }
    const Writing writing;
    // Other log listeners still receive this line; the flag makes both of this logger's own
    // listeners skip it.
    engine::Log::Info(std::string(kLoggedTo) + path);
}

void ErrorLogger::OnApplicationQuitting() {
    auto& state = State();
    state.RemoveAll();
    if (QuitListener* listener = state.quitListener.Get())
        engine::Run::Current().GetWorld().Destroy(listener->GetObject());
    // With the handle reset, a later Initialize can create a new quit listener.
    state.quitListener.Reset();
}

void ToastMessage::Describe(engine::Class<ToastMessage>& type) {
    type.Field("button", &ToastMessage::button)
        .Field("text", &ToastMessage::text)
        .Operation("OnOkButtonClick", &ToastMessage::OnOkButtonClick);
}

void ToastMessage::ShowMessage(const std::string& msg, float destroyAfterSec) {
    engine::Object* copy = engine::Instantiate("resources/ToastMessageCanvas");
    ToastMessage* toast = copy ? copy->GetComponentInChildren<ToastMessage>(true) : nullptr;
    if (!toast) {
        if (copy) engine::Run::Current().GetWorld().Destroy(*copy);
        // The message goes into the error line so that it is not lost with the toast. When the
        // call came through ShowToast, this logger skips that line.
        engine::Log::Error("[No message prefab found] " + msg);
        return;
    }
    engine::Run::Current().GetWorld().DontDestroyOnLoad(*copy);
    toast->Setup(msg, destroyAfterSec);
}

void ToastMessage::OnCreate() {
    // Its children are built before its hooks run, so the button is there to find. Surviving scene loads is
    // arranged by ShowMessage, on the copy's root, once the copy's hooks have run.
    if (auto* found = GetObject().GetComponentInChildren<engine::Button>(true)) {
        button = found;
        // The subscription is kept in _click, and the handler goes through a handle, so a click
        // arriving after the toast is gone does nothing.
        _click = found->clicked.Subscribe([self = engine::Handle<ToastMessage>(this)] {
            if (auto* live = self.Get()) live->OnOkButtonClick();
        });
    }
}

void ToastMessage::Setup(const std::string& str, float destroyAfterSec) {
    if (engine::Text* label = text.Get()) label->SetText(str);
    // The click and the delay both end in OnOkButtonClick. Whichever comes first destroys the
    // toast, and the handle turns the other into a no-op.
    OstraUtilities::InvokeRoutine(
        *this,
        [handle = engine::Handle<ToastMessage>(this)] {
            if (auto* self = handle.Get()) self->OnOkButtonClick();
        },
        destroyAfterSec);
}

void ToastMessage::OnOkButtonClick() {
    // The component may sit on a child of the instantiated canvas, so the root is destroyed to
    // take the whole copy with it.
    engine::Run::Current().GetWorld().Destroy(GetObject().Root());
}

void DebugSwitchExampleController::Describe(engine::Class<DebugSwitchExampleController>& type) {
    type.Operation("ToggleDebugMode", &DebugSwitchExampleController::ToggleDebugMode)
        .Operation("TestThrowException", &DebugSwitchExampleController::TestThrowException);
}

void DebugSwitchExampleController::ToggleDebugMode() {
    DebugManager::SetDebugModeActive(!DebugManager::DebugModeActive());
    // Reads the mode back after the switch, so the toast names the new state. The toast is kept
    // across loads and stays visible after the scene change that follows.
    ToastMessage::ShowMessage(fmt::format("DebugModeActive: {}", DebugManager::DebugModeActive() ? "True" : "False"),
                              5);
    engine::Run::Current().Scenes().Load(DEBUGSWITCHEXAMPLE_SCENE_NAME, engine::LoadMode::Single);
}

void DebugSwitchExampleController::TestThrowException() {
    // Not caught here: it passes to whatever invoked the operation.
    throw std::runtime_error("Test");
}

}  // namespace game
