#include "screen_reader.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/renderer.h"
#include "engine/ui/layout/canvas.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/graphic.h"
#include "engine/ui/widgets/joystick.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/toggle.h"
#include "foundation/debug/debug_manager.h"

namespace playtest::screen {
namespace {

// The canvases from the lowest sorting order up; those of one order in the order they were enabled.
std::vector<engine::Canvas*> CanvasesBottomFirst() {
    std::vector<engine::Canvas*> canvases;
    for (engine::Canvas* canvas : engine::Canvas::All())
        if (canvas && canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
    // An insertion sort: stable, and there are only a few canvases.
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && canvases[j]->SortingOrder() < canvases[j - 1]->SortingOrder(); --j)
            std::swap(canvases[j], canvases[j - 1]);
    return canvases;
}

// Whether a rectangle of screen pixels shows at least partly on the screen.
bool OnScreen(const engine::Rect& pixels) {
    const glm::vec2 size(engine::Renderer::Current().ScreenSize());
    return pixels.width > 0.0f && pixels.height > 0.0f && pixels.Overlaps(engine::Rect{0.0f, 0.0f, size.x, size.y});
}

// One visible element, found walking a canvas in drawing order.
struct Seen {
    engine::Object* object;
    engine::Rect pixels;
    bool control;      // a button, toggle, slider, text field or stick
    const char* text;  // what a Text on it says, or null
    bool debugOnly;    // under a switch that shows it only in development builds or modes
};

void Walk(engine::Object& object, float alpha, bool debugOnly, std::vector<Seen>& out) {
    if (!object.ActiveInHierarchy()) return;
    debugOnly = debugOnly || object.GetComponent<game::DebugSwitchActive>() != nullptr;
    if (const auto* group = object.GetComponent<engine::CanvasGroup>(); group && group->IsActiveAndEnabled())
        alpha *= group->Alpha();
    if (alpha <= 0.0f) return;  // a faded-out group shows nothing, its children neither
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect && rect->IsActiveAndEnabled()) {
        const engine::Rect pixels = rect->ScreenRect();
        if (OnScreen(pixels)) {
            const auto* selectable = object.GetComponent<engine::Selectable>();
            const auto* stick = object.GetComponent<engine::Joystick>();
            const bool control =
                (selectable && selectable->IsActiveAndEnabled()) || (stick && stick->IsActiveAndEnabled());
            const auto* graphic = object.GetComponent<engine::Graphic>();
            const bool shows = graphic && graphic->IsActiveAndEnabled() && graphic->GetColor().a > 0.0f;
            const auto* text = dynamic_cast<const engine::Text*>(graphic);
            const char* says = shows && text && !text->GetText().empty() ? text->GetText().c_str() : nullptr;
            if (control || shows) out.push_back({&object, pixels, control, says, debugOnly});
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        Walk(object.Child(i), alpha, debugOnly, out);
}

std::vector<Seen> Everything() {
    std::vector<Seen> seen;
    for (engine::Canvas* canvas : CanvasesBottomFirst()) {
        canvas->EnsureLayout();
        Walk(canvas->GetObject(), 1.0f, false, seen);
    }
    return seen;
}

}  // namespace

std::optional<glm::vec2> ControlCentre(std::string_view name) {
    std::optional<glm::vec2> control, graphic;
    for (const Seen& seen : Everything()) {
        if (seen.object->Name() != name) continue;
        // The last found is drawn on top; a control of the name wins over a mere picture of it.
        (seen.control ? control : graphic) = seen.pixels.Center();
    }
    return control ? control : graphic;
}

std::optional<StickPlace> FindStick() {
    for (const Seen& seen : Everything()) {
        auto* stick = seen.object->GetComponent<engine::Joystick>();
        if (!stick || !stick->IsActiveAndEnabled()) continue;
        const engine::RectTransform* area = seen.object->GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = area ? area->GetCanvas() : nullptr;
        if (!canvas) continue;
        const engine::RectTransform* base = stick->Base();
        const engine::Rect at = base ? base->ScreenRect() : seen.pixels;
        return StickPlace{stick, at.Center(), stick->Radius() * canvas->ScaleFactor()};
    }
    return std::nullopt;
}

std::vector<Control> Controls() {
    std::vector<Control> controls;
    for (const Seen& seen : Everything())
        if (seen.control && !seen.debugOnly) controls.push_back({seen.object->Name(), seen.pixels.Center()});
    return controls;
}

bool OverDebugControl(glm::vec2 at) {
    for (const Seen& seen : Everything())
        if (seen.control && seen.debugOnly && seen.pixels.Contains(at)) return true;
    return false;
}

nlohmann::ordered_json Look() {
    nlohmann::ordered_json controls = nlohmann::ordered_json::array();
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    nlohmann::ordered_json switches = nlohmann::ordered_json::object();
    for (const Seen& seen : Everything()) {
        if (seen.control) controls.push_back(seen.object->Name());
        if (seen.text) texts.push_back(seen.text);
        if (const auto* toggle = seen.object->GetComponent<engine::Toggle>(); seen.control && toggle)
            switches[seen.object->Name()] = toggle->IsOn();
    }
    return {{"controls", std::move(controls)}, {"texts", std::move(texts)}, {"switches", std::move(switches)}};
}

}  // namespace playtest::screen
