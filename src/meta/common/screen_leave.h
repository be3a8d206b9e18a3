#pragma once

#include <any>
#include <string>

#include "engine/core/handle.h"
#include "presentation/screens/controller.h"

namespace game {

/// The way out of a screen for whatever answers late: an ad's callback, the end of a wait, a button pressed while
/// an ad was loading. A screen leaves once. A late answer acts only while its screen is still the open main screen
/// or the top popup and has not left yet; otherwise it does nothing on screen (its profile and analytics effects are
/// the caller's to keep), so it can never close or replace a screen that came up since.
class ScreenLeave {
public:
    /// `screen` is alive, is the main screen or the top one, and has not left (nor been asked to close by anyone).
    static bool CanLeave(const Vx::View::Controller* screen);
    static bool CanLeave(const engine::Handle<Vx::View::Controller>& screen) { return CanLeave(screen.Get()); }
    /// `screen` has asked for a Load or a Close through here.
    static bool HasLeft(const Vx::View::Controller& screen);

    /// Replaces every open screen with `sceneName`, once per screen; false (and nothing) when it cannot leave. Asked
    /// for while a main-screen change runs (the stack refuses a load while its shield fades), it waits for the change
    /// to end, and is dropped if another screen took the place of this one meanwhile.
    static bool Load(Vx::View::Controller& screen, const std::string& sceneName, std::any data = {});
    /// Hides `screen` when it is the top screen and has not left; false otherwise.
    static bool Close(Vx::View::Controller& screen);
};

}  // namespace game
