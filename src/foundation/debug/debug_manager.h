#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/registry/registry.h"
#include "engine/ui/widgets/image.h"
#include "foundation/bus/service_disposable.h"
#include "foundation/debug/error_dialog.h"
#include "foundation/util/action.h"
#include "foundation/util/enum_table.h"

namespace game {

/// A condition over the development build and the run-time debug mode.
enum class DebugModeFlag { NotSet = 0, Release = 1, DevBuild = 2, Always = 3, DebugMode = 4, DebugMode_DevBuild = 6 };
template <>
struct EnumTable<DebugModeFlag> {
    static constexpr EnumEntry<DebugModeFlag> kEntries[] = {
        {"NotSet", DebugModeFlag::NotSet},       {"Release", DebugModeFlag::Release},
        {"DevBuild", DebugModeFlag::DevBuild},   {"Always", DebugModeFlag::Always},
        {"DebugMode", DebugModeFlag::DebugMode}, {"DebugMode_DevBuild", DebugModeFlag::DebugMode_DevBuild}};
};

/// The run-time debug mode, separate from the development build: off at the start of every run, switched only by
/// a debug control. One manager lives per run; a second one destroys its own object.
class DebugManager : public engine::Component {
public:
    using OnDebugModeChange = Action<bool>;

    static void Describe(engine::Class<DebugManager>& type);

    /// Debug build and debug mode.
    static bool IsDebugMode();
    /// DebugMode_DevBuild needs both; every other flag is the OR of its bits (Release: not a debug build, DevBuild:
    /// a debug build, DebugMode: debug mode on). NotSet is never true, Always always.
    static bool CheckDebugFlag(DebugModeFlag flag);
    static bool DebugModeActive();
    /// Stores the value, then tells the listeners, even when it did not change.
    static void SetDebugModeActive(bool value);
    static ServiceDisposable AddDebugModeListener(const OnDebugModeChange& listener);
    static void RemoveDebugModeListener(const OnDebugModeChange& listener);

    static std::string CurrentStageName();
    static int currentSeed();
    /// "{stage}-{seed}".
    static std::string LogCurrentGameDetail();
    static DebugManager* instance();

    /// Holds HandleLog once on the engine's log.
    static void AddLogMessageListener();
    static void RemoveMessageListener();
    /// Hooks for a project that shows errors in a dialog; they show nothing in this game.
    static void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogLevel type) {}
    static void ShowErrorMessage(const std::string& message, const std::string& value, engine::LogLevel type) {}
    static void ShowErrorMessage(const std::string& message, engine::LogLevel type) {}

    engine::Handle<ErrorDialog> debugDialog;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

/// A control that switches debug mode. At its first frame it binds the engine::Button on its object (a click
/// flips the mode) or the engine::Toggle (shown with the current mode, silently, then it sets the mode); Manual
/// binds nothing and leaves the two operations to scene events. No such control: nothing is bound.
class DebugModeToggle : public engine::Component {
public:
    enum class InteractType { Manual = 0, Button = 1, Toggle = 2 };
    static void Describe(engine::Class<DebugModeToggle>& type);

    void ToggleDebugMode();
    void ToggleDebugMode(bool active);

    InteractType uiType = InteractType::Button;

protected:
    void OnStart() override;

private:
    engine::Subscription _bound;
};

/// Shows its object only in debug mode, or only in debug builds, optionally following mode changes.
class DebugSwitchActive : public engine::Component {
public:
    enum class Modes { ShowOnlyInDebugMode = 0, ShowInDebugBuild = 2 };
    static void Describe(engine::Class<DebugSwitchActive>& type);

    /// Sets its object active when it may show; returns that.
    bool CheckCanShow();

    Modes mode = Modes::ShowOnlyInDebugMode;
    bool listenToDebugModeChange = false;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnDebugModeChange(bool value) { CheckCanShow(); }
    ServiceDisposable _listening;
    bool _listens = false;
};

/// Deactivates its object on the listed platforms.
class PlatformCheckSwitchActive : public engine::Component {
public:
    static void Describe(engine::Class<PlatformCheckSwitchActive>& type);

    std::vector<int> deactivePlatforms;  // RuntimePlatform values
    bool active = true;

protected:
    void OnStart() override;
};

/// A debug panel's on/off colour, painted on the image `_bgImg` (authored; none: nothing is painted). A scene
/// event (a button's click) calls OnClick.
class DebugToggleColorDisplay : public engine::Component {
public:
    static void Describe(engine::Class<DebugToggleColorDisplay>& type);

    void OnClick();
    void ChangeColor();

    engine::Color _offColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    engine::Color _onColor = engine::Color(0.2f, 0.8f, 0.3f, 1);
    engine::Handle<engine::Image> _bgImg;
    bool _value = false;

protected:
    void OnStart() override { ChangeColor(); }
};

}  // namespace game

template <>
struct game::EnumTable<game::DebugModeToggle::InteractType> {
    using E = game::DebugModeToggle::InteractType;
    static constexpr EnumEntry<E> kEntries[] = {{"Manual", E::Manual}, {"Button", E::Button}, {"Toggle", E::Toggle}};
};
template <>
struct game::EnumTable<game::DebugSwitchActive::Modes> {
    using E = game::DebugSwitchActive::Modes;
    static constexpr EnumEntry<E> kEntries[] = {{"ShowOnlyInDebugMode", E::ShowOnlyInDebugMode},
                                                {"ShowInDebugBuild", E::ShowInDebugBuild}};
};
