#pragma once

#include <string>

namespace game::Vx::View {

/// What analytics needs of a screen: its scene's name. The screen framework's controllers implement it.
class IController {
public:
    virtual ~IController() = default;
    virtual std::string SceneName() const = 0;
};

}  // namespace game::Vx::View

namespace game {

/// The screen-navigation events, to both analytics back ends. Durations are scaled game seconds since the last
/// single scene load, so a popup reports the time on the screen under it.
class TrackingHelper {
public:
    static void ScreenGo(const Vx::View::IController& controller, const std::string& to, const std::string& reason);
    static void ScreenGo(const std::string& from, const std::string& to, const std::string& reason);
    static void ScreenExit(const Vx::View::IController& controller);
};

}  // namespace game
