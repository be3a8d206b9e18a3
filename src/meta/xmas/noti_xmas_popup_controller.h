#pragma once

#include <string>

#include "presentation/screens/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// The one-time notice that the Christmas letter hunt has begun, popup scene "NotiXmasPopup" (the level screen
/// stacks it and waits until it has hidden). Its close button closes it; the back key does nothing.
class NotiXmasPopupController : public Vx::View::Controller {
public:
    static constexpr const char* NOTIXMASPOPUP_SCENE_NAME = "NotiXmasPopup";

    static void Describe(engine::Class<NotiXmasPopupController>& type);

    std::string SceneName() const override { return NOTIXMASPOPUP_SCENE_NAME; }
    void OnKeyBack() override {}
    void Close();
};

}  // namespace game
