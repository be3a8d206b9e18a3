#pragma once

// Five small screens that show how the screen stack is used, each logging the callbacks it gets so their order
// can be watched on the console. The game never opens them; tests and scenarios do.

#include <string>

#include "engine/core/handle.h"
#include "engine/task/task.h"
#include "engine/ui/text/text.h"
#include "presentation/screens/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// Starts the samples: after 1 s of game time it loads the loading scene (which the stack ignores) and "DTop".
class DMain : public engine::Component {
protected:
    void OnStart() override;

private:
    engine::Task<> Co_Start();
};

/// The samples' main screen: stacks two popups, opens the selection, logs its callbacks.
class DTopController : public Vx::View::Controller {
public:
    static constexpr const char* SCENE_NAME = "DTop";
    std::string SceneName() const override { return SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnShown() override;
    void OnHidden() override;
    void OnReFocus() override;
    /// Opens "DPopup" twice, with "Popup1" and then "Popup2".
    void OnButtonTap();
    void OnSelectTap();

    static void Describe(engine::Class<DTopController>& type);
};

class DSelectController : public Vx::View::Controller {
public:
    static constexpr const char* DSELECT_SCENE_NAME = "DSelect";
    std::string SceneName() const override { return DSELECT_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnShown() override;
    void OnHidden() override;
    /// Replaces everything with "DGame".
    void OnGameButtonTap();

    static void Describe(engine::Class<DSelectController>& type);
};

class DGameController : public Vx::View::Controller {
public:
    static constexpr const char* SCENE_NAME = "DGame";
    std::string SceneName() const override { return SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnShown() override;
    void OnHidden() override;
    /// Shows the loading screen for 1 s of game time, then goes back to "DTop".
    void OnButtonTap();

    static void Describe(engine::Class<DGameController>& type);

private:
    engine::Task<> Co_LoadingThenTop();
};

/// A popup that shows and logs the argument it was opened with.
class DPopupController : public Vx::View::Controller {
public:
    static constexpr const char* SCENE_NAME = "DPopup";
    std::string SceneName() const override { return SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnShown() override;
    void OnHidden() override;
    void OnReFocus() override;
    const std::string& ShownData() const { return _data; }

    static void Describe(engine::Class<DPopupController>& type);

private:
    engine::Handle<engine::Text> _text;
    std::string _data;
};

class DLoadingController : public Vx::View::Controller {
public:
    static constexpr const char* SCENE_NAME = "DLoading";
    std::string SceneName() const override { return SCENE_NAME; }
};

}  // namespace game
