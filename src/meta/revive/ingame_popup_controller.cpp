/*
 * Shows the revive offer, counts down on it and reports the player's answer through the callbacks
 * in the open argument. OnActive stores that argument, and its mode selects the panel that OnStart
 * wires and OnUpdate animates. A tap and the expiry of the countdown end in the same Accept and
 * Decline methods. The flag _decide freezes the countdown, while _declined, together with
 * IsLeaving, is what shuts the buttons off.
 */
#include "meta/revive/ingame_popup_controller.h"

#include "analytics/firebase/firebase_manager.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/prefs/preferences.h"
#include "engine/registry/registry.h"
#include "engine/text/format.h"
#include "engine/time/clock.h"
#include "foundation/constants/const.h"
#include "gameplay/profile/user.h"
#include "presentation/audio/audio_control.h"
#include "presentation/screens/manager.h"

namespace game {
namespace {

// "stage_id" and "OPEN_COUNT", both as text.
std::vector<sdk::firebase::Parameter> OfferParameters() {
    // Without a preferences store the count is reported as 0, so the event is still sent.
    engine::Preferences* prefs = engine::Run::Current().Prefs();
    const int openCount = prefs ? prefs->GetInt(Const::PREF_OPEN_COUNT) : 0;
    return {{Const::FbParams_StageId, std::to_string(User::StageId())}, {"OPEN_COUNT", std::to_string(openCount)}};
}

}  // namespace

void GroupByEMode::Describe(engine::Class<GroupByEMode>& type) {
    type.Field("_okBtn", &GroupByEMode::_okBtn)
        .Field("_cancelBtn", &GroupByEMode::_cancelBtn)
        .Field("_fillAmount", &GroupByEMode::_fillAmount)
        .Field("_timeDisplay", &GroupByEMode::_timeDisplay)
        .Field("_contain", &GroupByEMode::_contain);
}

void IngamePopupController::OnActive(const std::any& data) {
    // The pointer form of any_cast yields null for an empty or differently typed argument instead
    // of throwing. _data is then null, Group() looks up Hide, and both answers fall back to
    // CloseSelf.
    const auto* popup = std::any_cast<std::shared_ptr<IngamePopup>>(&data);
    _data = popup ? *popup : nullptr;
    _decide = false;
}

GroupByEMode* IngamePopupController::Group() {
    return _groupByMode.Find(_data ? _data->mode : E_Mode::Hide);
}

void IngamePopupController::OnStart() {
    if (AudioControl* audio = AudioControl::Instance()) audio->PlayOneShot("Pop up show");
    FirebaseManager::LogEvent("pop_revive_show", OfferParameters());
    GroupByEMode* group = Group();
    // Without a panel no button is wired, but the countdown in OnUpdate still runs and ends in a
    // direct call to Decline.
    if (!group) {
        engine::Log::Warning("[IngamePopup] No panel for this mode");
        return;
    }
    if (engine::Button* ok = group->_okBtn.Get()) _ok = ok->clicked.Subscribe([this] { Accept(); });
    if (engine::Button* cancel = group->_cancelBtn.Get()) _cancel = cancel->clicked.Subscribe([this] { Decline(); });
    if (engine::Object* contain = group->_contain.Get()) contain->SetActive(true);
}

void IngamePopupController::Accept() {
    if (!Answerable()) return;
    _tapOkBtn = true;
    // _declined stays untouched here, so Answerable() still holds after an accept. The callback
    // must leave this controller alive, because _decide is written after it returns.
    if (_data && _data->onOk) {
        _data->onOk();
    } else {
        CloseSelf();
    }
    _decide = true;
    FirebaseManager::LogEvent("pop_btn_revive_tap", OfferParameters());
}

void IngamePopupController::Decline() {
    if (!Answerable()) return;
    _tapOkBtn = false;
    // Set before the callback runs, so a second Decline or an Accept made from inside onCancel is
    // turned away by Answerable().
    _declined = true;
    if (_data && _data->onCancel) {
        _data->onCancel();
    } else {
        CloseSelf();
    }
    _decide = true;
}

void IngamePopupController::CloseSelf() {
    // Opened without the actions that would close it: it must not stay over the level for good.
    if (Vx::View::Manager::TopController() == this && !IsLeaving()) Vx::View::Manager::Close();
}

void IngamePopupController::OnUpdate() {
    // An answer stops the clock where it stands: accepting with 3.2 s left keeps _timer at 3.2.
    if (_decide || _timer <= 0.0f) return;
    GroupByEMode* group = Group();
    if (group) {
        if (engine::Text* label = group->_timeDisplay.Get()) label->SetText(std::to_string(engine::RoundToInt(_timer)));
        if (engine::Image* ring = group->_fillAmount.Get()) {
            ring->SetFillAmount(_timer / CountDown);
            // The colour changes at 0.7 * 5 = 3.5 s: 3.6 s left gives 0.72 and green, 3.4 s gives
            // 0.68 and red.
            ring->SetColor(_timer / CountDown > 0.7f ? _greenCountDown : _redCountDown);
        }
    }
    _timer -= engine::Time::DeltaTime();
    if (_timer > 0.0f) return;
    // Exactly zero makes the first check return on later frames, so the expiry fires once.
    _timer = 0.0f;
    engine::Button* cancel = group ? group->_cancelBtn.Get() : nullptr;
    if (cancel) {
        cancel->Click();
    } else {
        Decline();
    }
}

void IngamePopupController::Describe(engine::Class<IngamePopupController>& type) {
    type.Field("_greenCountDown", &IngamePopupController::_greenCountDown)
        .Field("_redCountDown", &IngamePopupController::_redCountDown)
        .Field("_groupByMode", &IngamePopupController::_groupByMode)
        .Operation("Accept", &IngamePopupController::Accept)
        .Operation("Decline", &IngamePopupController::Decline);
}

}  // namespace game
