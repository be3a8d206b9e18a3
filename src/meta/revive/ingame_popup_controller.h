#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/registry/ordered_map.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/selectable.h"
#include "gameplay/stage/stage_types.h"
#include "level/end/ingame_popup.h"
#include "presentation/screens/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// One mode's panel of the revive offer.
struct GroupByEMode {
    static void Describe(engine::Class<GroupByEMode>& type);
    engine::Handle<engine::Button> _okBtn;
    engine::Handle<engine::Button> _cancelBtn;
    engine::Handle<engine::Image> _fillAmount;  // the countdown ring
    engine::Handle<engine::Text> _timeDisplay;
    engine::Handle<engine::Object> _contain;
};

/// The revive offer over a lost level: the running mode's panel with a 5 s countdown ring. Accepting runs the
/// opener's `onOk`, declining (or the countdown running out) its `onCancel`; the opener closes the popup. Once
/// declined, or once it is closing, the buttons no longer act; after an accept both stay live, so that a failed
/// ad can be followed by another try or a decline.
class IngamePopupController : public Vx::View::Controller {
public:
    static constexpr const char* INGAMEPOPUP_SCENE_NAME = "IngamePopup";
    /// The open argument; the level screen fills it.
    using IngamePopup = game::IngamePopup;
    static constexpr float CountDown = 5.0f;  // seconds

    static void Describe(engine::Class<IngamePopupController>& type);

    std::string SceneName() const override { return INGAMEPOPUP_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    /// The back key cannot decline.
    void OnKeyBack() override {}

    void Accept();
    void Decline();
    float Timer() const { return _timer; }
    bool Decided() const { return _decide; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    /// The panel of the level's mode, or null.
    GroupByEMode* Group();
    bool Answerable() const { return !_declined && !IsLeaving(); }
    void CloseSelf();

    engine::Color _greenCountDown = engine::Color(0.3f, 0.85f, 0.45f, 1.0f);
    engine::Color _redCountDown = engine::Color(0.9f, 0.2f, 0.2f, 1.0f);
    engine::OrderedMap<E_Mode, GroupByEMode> _groupByMode;
    bool _decide = false;
    bool _tapOkBtn = false;
    bool _declined = false;
    std::shared_ptr<IngamePopup> _data;
    float _timer = CountDown;
    engine::Subscription _ok, _cancel;
};

}  // namespace game
