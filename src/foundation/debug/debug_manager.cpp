/*
 * Holds the per-run debug-mode flag and the components that change it or follow it. A toggle or
 * button writes the flag through the manager, which stores it and then calls the listeners;
 * visibility switches that asked to listen are among them. The flag alone does not enable debug
 * mode, since the build must also be a debug build. Components hand out handles rather than raw
 * pointers in their callbacks, so a call arriving after their destruction does nothing.
 */
#include "foundation/debug/debug_manager.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/toggle.h"
#include "foundation/debug/build_flags.h"
#include "foundation/debug/error_logger.h"
#include "foundation/util/common_functions.h"

namespace game {

namespace {
struct DebugManagerState {
    // The log listener is registered outside this state, so it has to be removed when the state
    // goes away.
    ~DebugManagerState() {
        if (logListener) engine::Log::RemoveListener(*logListener);
    }
    bool debugModeActive = false;
    // Shared so that a disposable can hold a weak reference and do nothing if it is disposed after
    // this state is gone.
    std::shared_ptr<std::vector<DebugManager::OnDebugModeChange>> listeners =
        std::make_shared<std::vector<DebugManager::OnDebugModeChange>>();
    engine::Handle<DebugManager> instance;
    engine::Handle<ErrorDialog> existDebugDialog;
    std::string currentStageName;
    int currentSeed = 0;
    bool showErrorMessageInRelease = false;
    std::optional<int> logListener;
};
DebugManagerState& State() {
    return engine::PerRun<DebugManagerState>();
}
}  // namespace

void DebugManager::Describe(engine::Class<DebugManager>& type) {
    type.Field("debugDialog", &DebugManager::debugDialog);
}

bool DebugManager::IsDebugMode() {
    // In a release build this stays false even when the flag is set; DebugModeActive returns the
    // bare flag.
    return BuildFlags::IsDebugBuild() && State().debugModeActive;
}

bool DebugManager::CheckDebugFlag(DebugModeFlag flag) {
    const bool debugBuild = BuildFlags::IsDebugBuild();
    const bool debugMode = State().debugModeActive;
    // This flag needs both conditions at once, whereas the bits below are alternatives, so it must
    // be handled before them.
    if (flag == DebugModeFlag::DebugMode_DevBuild) return debugBuild && debugMode;
    // Each set bit adds a condition that is enough by itself: 1 for a release build, 2 for a debug
    // build, 4 for active debug mode. A value of 3 therefore passes in either build, and 0 passes
    // in none.
    const int bits = static_cast<int>(flag);
    bool result = false;
    if (bits & 1) result = result || !debugBuild;
    if (bits & 2) result = result || debugBuild;
    if (bits & 4) result = result || debugMode;
    return result;
}

bool DebugManager::DebugModeActive() {
    return State().debugModeActive;
}

void DebugManager::SetDebugModeActive(bool value) {
    auto& state = State();
    // Stored before the listeners run, so one that reads the mode sees the new value. Setting the
    // same value again still notifies them.
    state.debugModeActive = value;
    // A copy on purpose: a listener may add or remove listeners, which edits the list in place.
    const std::vector<OnDebugModeChange> snapshot =
        *state.listeners;  // NOLINT(performance-unnecessary-copy-initialization)
    for (const auto& listener : snapshot)
        listener(value);
}

ServiceDisposable DebugManager::AddDebugModeListener(const OnDebugModeChange& listener) {
    auto& state = State();
    state.listeners->push_back(listener);
    return ServiceDisposable([weak = std::weak_ptr(state.listeners), listener] {
        if (auto listeners = weak.lock()) {
            // The search runs backwards to remove the latest equal registration. A reverse
            // iterator's `base()` points one element further on, hence the `next`: in [A, B, A]
            // the match is index 2, `next` moves to index 1, and its `base()` is index 2 again.
            if (const auto at = std::find(listeners->rbegin(), listeners->rend(), listener); at != listeners->rend())
                listeners->erase(std::next(at).base());
        }
    });
}

// Removes one registration per call, the latest equal one. A listener added twice needs two
// removals, and an unknown one is ignored.
void DebugManager::RemoveDebugModeListener(const OnDebugModeChange& listener) {
    auto& listeners = *State().listeners;
    if (const auto at = std::find(listeners.rbegin(), listeners.rend(), listener); at != listeners.rend())
        listeners.erase(std::next(at).base());
}

std::string DebugManager::CurrentStageName() {
    return State().currentStageName;
}
int DebugManager::currentSeed() {
    return State().currentSeed;
}
std::string DebugManager::LogCurrentGameDetail() {
    // Stage "Stage_7" with seed 42 gives "Stage_7-42"; before either is set the result is "-0".
    return CurrentStageName() + "-" + std::to_string(currentSeed());
}
DebugManager* DebugManager::instance() {
    return State().instance.Get();
}

void DebugManager::AddLogMessageListener() {
    // Dropping the previous listener first keeps repeated calls from handling each log entry more
    // than once.
    RemoveMessageListener();
    State().logListener =
        engine::Log::AddListener([](const engine::LogEntry& entry) { HandleLog(entry.text, {}, entry.level); });
}

void DebugManager::RemoveMessageListener() {
    auto& state = State();
    if (state.logListener) engine::Log::RemoveListener(*state.logListener);
    state.logListener.reset();
}

void DebugManager::OnCreate() {
    auto& state = State();
    // The first manager keeps the slot, and a later one destroys its own object.
    if (state.instance && state.instance.Get() != this) {
        engine::Run::Current().GetWorld().Destroy(GetObject());
    } else {
        state.instance = this;
    }
    Lumatra::Utils::CommonFunctions::SetRootThenDontDestroy(GetObject());
}

void DebugManager::OnDestroy() {
    auto& state = State();
    // A destroyed duplicate must not clear the slot that still belongs to the first manager.
    if (state.instance.Get() == this) state.instance.Reset();
}

void DebugModeToggle::Describe(engine::Class<DebugModeToggle>& type) {
    // ToggleDebugMode is overloaded, so the casts pick which version each operation name calls:
    // the first flips the mode, the second sets it to the given value.
    type.Field("uiType", &DebugModeToggle::uiType)
        .Operation("ToggleDebugMode", static_cast<void (DebugModeToggle::*)()>(&DebugModeToggle::ToggleDebugMode))
        .Operation("SetDebugMode", static_cast<void (DebugModeToggle::*)(bool)>(&DebugModeToggle::ToggleDebugMode));
}

void DebugModeToggle::OnStart() {
    const engine::Handle<DebugModeToggle> self(this);
    if (uiType == InteractType::Toggle) {
        if (auto* toggle = GetObject().GetComponent<engine::Toggle>()) {
            // The current mode is shown before subscribing, so this initial set cannot come back
            // through the handler below and write the mode again.
            toggle->SetIsOn(DebugManager::DebugModeActive(), false);
            _bound = toggle->changed.Subscribe([self](bool on) {
                if (auto* live = self.Get()) live->ToggleDebugMode(on);
            });
        }
    } else if (uiType == InteractType::Button) {
        if (auto* button = GetObject().GetComponent<engine::Button>()) {
            // A click carries no state, so the button flips the mode, while the toggle passes on
            // its own value.
            _bound = button->clicked.Subscribe([self] {
                if (auto* live = self.Get()) live->ToggleDebugMode();
            });
        }
    }
}

void DebugModeToggle::ToggleDebugMode() {
    DebugManager::SetDebugModeActive(!DebugManager::DebugModeActive());
}

void DebugModeToggle::ToggleDebugMode(bool active) {
    DebugManager::SetDebugModeActive(active);
}

void DebugSwitchActive::Describe(engine::Class<DebugSwitchActive>& type) {
    type.Field("mode", &DebugSwitchActive::mode)
        .Field("listenToDebugModeChange", &DebugSwitchActive::listenToDebugModeChange);
}

bool DebugSwitchActive::CheckCanShow() {
    // Every mode other than ShowInDebugBuild follows debug mode, including an undefined value,
    // which OnCreate logs without stopping.
    const bool visible = mode == Modes::ShowInDebugBuild ? BuildFlags::IsDebugBuild() : DebugManager::IsDebugMode();
    GetObject().SetActive(visible);
    return visible;
}

void DebugSwitchActive::OnCreate() {
    if (!IsDefined(mode))
        engine::Log::Error("Field [mode] of {} has invalid value [{}]", GetObject().Name(), static_cast<int>(mode));
    // `_listens` prevents a second registration and tells OnDestroy whether there is one to
    // dispose.
    if (listenToDebugModeChange && !_listens) {
        _listening = DebugManager::AddDebugModeListener([handle = engine::Handle<DebugSwitchActive>(this)](bool value) {
            if (auto* self = handle.Get()) self->OnDebugModeChange(value);
        });
        _listens = true;
    }
    // Applied once at creation whether or not the component listens; without listening, later mode
    // changes do not reach it through the manager.
    CheckCanShow();
}

void DebugSwitchActive::OnDestroy() {
    if (_listens) _listening.Dispose();
    _listens = false;
}

void PlatformCheckSwitchActive::Describe(engine::Class<PlatformCheckSwitchActive>& type) {
    type.Field("deactivePlatforms", &PlatformCheckSwitchActive::deactivePlatforms)
        .Field("active", &PlatformCheckSwitchActive::active);
}

void PlatformCheckSwitchActive::OnStart() {
    const int platform = static_cast<int>(BuildFlags::Platform());
    // The list holds RuntimePlatform numbers: one containing 1 deactivates the object on Android.
    // An unlisted platform leaves the object as it was rather than activating it.
    if (std::find(deactivePlatforms.begin(), deactivePlatforms.end(), platform) == deactivePlatforms.end()) return;
    active = false;
    GetObject().SetActive(false);
}

void DebugToggleColorDisplay::Describe(engine::Class<DebugToggleColorDisplay>& type) {
    type.Field("_offColor", &DebugToggleColorDisplay::_offColor)
        .Field("_onColor", &DebugToggleColorDisplay::_onColor)
        .Field("_bgImg", &DebugToggleColorDisplay::_bgImg)
        .Field("_value", &DebugToggleColorDisplay::_value)
        .Operation("OnClick", &DebugToggleColorDisplay::OnClick);
}

void DebugToggleColorDisplay::OnClick() {
    // Flips this component's own value only; the debug mode is not touched.
    _value = !_value;
    ChangeColor();
}

void DebugToggleColorDisplay::ChangeColor() {
    // With no live image the colour is skipped, though OnClick has already changed the value.
    if (engine::Image* image = _bgImg.Get()) image->SetColor(_value ? _onColor : _offColor);
}

}  // namespace game
