/*
 * Shows the picture of the offered item, notes which button was tapped and runs the matching
 * action once the popup has hidden. OnActive stores the data, Answer records the choice and
 * closes, and OnHidden reads both.
 */
#include "meta/offers/support_item_popup_controller.h"

#include "engine/core/log.h"
#include "engine/registry/registry.h"
#include "presentation/screens/manager.h"

namespace game {

void SupportItemPopupController::OnActive(const std::any& data) {
    // The pointer form of any_cast gives null for another type instead of throwing; _data then
    // ends up null and OnHidden runs no action.
    const auto* popup = std::any_cast<std::shared_ptr<PopupData>>(&data);
    _data = popup ? *popup : nullptr;
    if (!_data) return;
    if (const auto* picture = _itemObjects.Find(_data->itemName); picture && picture->Get()) {
        picture->Get()->SetActive(true);
    } else {
        engine::Log::Warning("[SupportItemPopup] No picture for the item \"{}\"", _data->itemName);
    }
}

void SupportItemPopupController::OnOkButton() {
    Answer(true);
}

void SupportItemPopupController::OnCancelButton() {
    Answer(false);
}

void SupportItemPopupController::Answer(bool ok) {
    // Once closing, the answer is given: a second tap would close whatever lies below.
    if (IsLeaving() || Vx::View::Manager::TopController() != this) return;
    // Stored before closing, because OnHidden chooses the action by it. It starts as false, so a
    // popup hidden without an answer runs onCancel.
    _okTapped = ok;
    Vx::View::Manager::Close();
}

void SupportItemPopupController::OnHidden() {
    if (!_data) return;
    const auto& action = _okTapped ? _data->onOk : _data->onCancel;
    if (action) action();
}

void SupportItemPopupController::Describe(engine::Class<SupportItemPopupController>& type) {
    type.Field("_itemObjects", &SupportItemPopupController::_itemObjects)
        .Operation("OnOkButton", &SupportItemPopupController::OnOkButton)
        .Operation("OnCancelButton", &SupportItemPopupController::OnCancelButton);
}

}  // namespace game
