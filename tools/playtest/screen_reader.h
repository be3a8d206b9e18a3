#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Joystick;
}

namespace playtest {

/// What a player sees of the interface: the controls and texts that are on screen now. Canvases are read from the
/// lowest sorting order up, each in drawing order, so the lists are the same for the same frame.
namespace screen {

/// The centre, in screen pixels (top-left origin, y down), of the visible control or graphic with that object
/// name; the topmost when several share it. None when nothing of that name is on screen.
std::optional<glm::vec2> ControlCentre(std::string_view name);

/// The on-screen stick, when one is showing: where to press it (its base's centre) and how many pixels a full
/// deflection is.
struct StickPlace {
    engine::Joystick* stick = nullptr;
    glm::vec2 centre{0.0f};
    float radiusPixels = 0.0f;
};
std::optional<StickPlace> FindStick();

/// A control a finger can reach: its object name and the centre of its rectangle, in screen pixels.
struct Control {
    std::string name;
    glm::vec2 centre{0.0f};
};
/// The visible controls a player of a shipped build has, in drawing order (the last drawn on top): the development
/// panels a debug build adds are left out.
std::vector<Control> Controls();
/// Whether a development control lies under that point.
bool OverDebugControl(glm::vec2 at);

/// {"controls": [object names], "texts": [what they say], "switches": {object name: on, for each switch shown}}.
nlohmann::ordered_json Look();

}  // namespace screen
}  // namespace playtest
