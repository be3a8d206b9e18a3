#pragma once

#include <string>

#include "presentation/screens/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// The popup InternetChecker stacks while the device is offline. The back key cannot close it; the connection
/// coming back does.
class NoInternetPopupController : public Vx::View::Controller {
public:
    static constexpr const char* NOINTERNETPOPUP_SCENE_NAME = "NoInternetPopup";

    static void Describe(engine::Class<NoInternetPopupController>& type);

    std::string SceneName() const override { return NOINTERNETPOPUP_SCENE_NAME; }
    void OnKeyBack() override {}

    /// Closes the top screen, whichever it is.
    static void Close();
};

}  // namespace game
