#pragma once

#include <functional>
#include <string>

#include "gameplay/stage/stage_types.h"

namespace game {

/// The open argument of the revive offer ("IngamePopup"): the running level's mode picks the panel; `onOk` is the
/// accept, `onCancel` the decline (also run when the countdown ends). The popup never closes itself: the actions do.
struct IngamePopup {
    std::string text;
    bool showEyes = false;
    E_Mode mode = E_Mode::Hide;
    std::function<void()> onOk;
    std::function<void()> onCancel;
};

}  // namespace game
