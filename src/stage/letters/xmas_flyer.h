#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/registry/ordered_map.h"
#include "engine/task/task.h"
#include "engine/ui/widgets/graphic.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

class SupportItemsService;

/// The level screen's Christmas letter strip: one slot per letter, those the player owns shown. When a letter
/// pickup announces itself ("ApplyEffect" with an item name "m_xmas"), the letter becomes owned here, the pickup's
/// pop-up over the player is given the letter's picture, and the strip fades in, pops the new letter into its slot,
/// holds for 2 s of game time and fades out. Reveals may overlap; each ends at its next wait once the strip goes.
class XmasFlyer : public engine::Component {
public:
    static void Describe(engine::Class<XmasFlyer>& type);

    /// The slot of a letter, or null.
    engine::Object* Slot(const std::string& letter) const;

protected:
    void OnStart() override;

private:
    void OnItemApplied(SupportItemsService& message);
    engine::Task<> Co_Reveal(engine::Handle<engine::Object> slot);
    void SetAlpha(float alpha);
    float Alpha() const;

    engine::Handle<engine::CanvasGroup> _group;  // the strip's fade
    float _flyDur = 0.6f;                        // kept for the strip's authors; the reveal does not use it
    float _jumpPower = 1.0f;                     // kept likewise
    engine::Handle<engine::Camera> _mainCam;     // kept likewise
    engine::OrderedMap<std::string, engine::Handle<engine::Object>> _posByChar;  // letter -> slot
    engine::Subscription _messages;
};

}  // namespace game
