/*
 * Fills a generic popup from the PopupData it is opened with, wires its buttons and runs the
 * opener's action after it has hidden. OnActive takes the record, shows the buttons for its type,
 * writes the texts and subscribes the clicks. A click only sets _okTapped and asks the manager to
 * close; OnHidden later turns that flag into onOk or onCancel.
 */
#include "meta/popup/popup_controller.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/registry/registry.h"
#include "presentation/screens/manager.h"

namespace game {

namespace {

// A shared record is used as it is, so the popup and its opener see the same object; a plain one
// is copied into a new shared record. Other types are logged and give null, which leaves the scene
// as authored.
std::shared_ptr<PopupData> RecordOf(const std::any& data) {
    if (const auto* shared = std::any_cast<std::shared_ptr<PopupData>>(&data)) return *shared;
    if (const auto* plain = std::any_cast<PopupData>(&data)) return std::make_shared<PopupData>(*plain);
    engine::Log::Error("Popup: opened with a {} instead of a PopupData", data.type().name());
    return nullptr;
}

void SetActive(engine::Button* button, bool active) {
    if (button) button->GetObject().SetActive(active);
}

void SetLabel(engine::Button* button, const std::string& label) {
    if (!button) return;
    if (auto* text = button->GetObject().GetComponentInChildren<engine::Text>(true)) text->SetText(label);
}

}  // namespace

void PopupController::OnActive(const std::any& data) {
    Controller::OnActive(data);
    // Empty data is a valid way to open the popup, so it is sorted out here and never reaches the
    // error in RecordOf.
    _popupData = data.has_value() ? RecordOf(data) : nullptr;
    if (_popupData) {
        if (activateButtonsOnActive) ShowButtonsFor(_popupData->type);
        WriteLabels(*_popupData);
        if (engine::Object* eyes = _eyesShield.Get()) eyes->SetActive(_popupData->showEyes);
        if (engine::Object* normal = _normalShield.Get()) normal->SetActive(!_popupData->showEyes);
    }
    // Outside the record check, so a popup opened without data can still be closed by its buttons.
    if (autoAddListenerToButtons) {
        Listen(m_OkButton.Get(), &PopupController::OnOkButton);
        Listen(m_NoButton.Get(), &PopupController::OnCancelButton);
        Listen(m_YesButton.Get(), &PopupController::OnOkButton);
        Listen(m_AdsButton.Get(), &PopupController::OnOkButton);
    }
}

void PopupController::ShowButtonsFor(PopupType type) {
    // Each button is set either way, so what the scene left on does not matter. For ADS_NO, the No
    // and Ads buttons show while OK and Yes are hidden.
    SetActive(m_OkButton.Get(), type == PopupType::OK);
    SetActive(m_YesButton.Get(), type == PopupType::YES_NO);
    SetActive(m_NoButton.Get(), type == PopupType::YES_NO || type == PopupType::ADS_NO);
    SetActive(m_AdsButton.Get(), type == PopupType::ADS_NO);
}

void PopupController::WriteLabels(const PopupData& data) {
    if (engine::Text* title = m_Title.Get()) title->SetText(data.title);
    // Title and body are written even when empty, which blanks the authored text; an empty button
    // label below keeps the authored one.
    if (engine::Text* body = m_Text.Get()) body->SetText(data.text);
    // The Ads button keeps its own label.
    if (!data.okText.empty()) {
        SetLabel(m_YesButton.Get(), data.okText);
        SetLabel(m_OkButton.Get(), data.okText);
    }
    if (!data.cancelText.empty()) SetLabel(m_NoButton.Get(), data.cancelText);
}

// The handler is a pointer to a virtual method, so a derived popup's override is the one called.
// The handle is resolved at each click, so a click after the popup is gone does nothing. The
// subscription is kept in _clicks, with the popup.
void PopupController::Listen(engine::Button* button, void (PopupController::*handler)()) {
    if (!button) return;
    const engine::Handle<PopupController> self(this);
    _clicks.push_back(button->clicked.Subscribe([self, handler] {
        if (PopupController* popup = self.Get()) (popup->*handler)();
    }));
}

void PopupController::OnOkButton() {
    // Set before closing, as OnHidden reads it. An override that closes without setting it ends in
    // onCancel.
    _okTapped = true;
    Vx::View::Manager::Close();
}

void PopupController::OnCancelButton() {
    _okTapped = false;
    Vx::View::Manager::Close();
}

void PopupController::OnHidden() {
    if (!_popupData) return;
    // The flag starts as false, so a close that came from no button counts as a cancel.
    const PopupData::Callback& action = _okTapped ? _popupData->onOk : _popupData->onCancel;
    if (action) action();
}

void PopupController::Describe(engine::Class<PopupController>& type) {
    type.Field("m_Title", &PopupController::m_Title)
        .Field("m_Text", &PopupController::m_Text)
        .Field("m_OkButton", &PopupController::m_OkButton)
        .Field("m_YesButton", &PopupController::m_YesButton)
        .Field("m_NoButton", &PopupController::m_NoButton)
        .Field("m_AdsButton", &PopupController::m_AdsButton)
        .Field("_eyesShield", &PopupController::_eyesShield)
        .Field("_normalShield", &PopupController::_normalShield)
        .Field("autoAddListenerToButtons", &PopupController::autoAddListenerToButtons)
        .Field("activateButtonsOnActive", &PopupController::activateButtonsOnActive)
        .Operation("OnOkButton", &PopupController::OnOkButton)
        .Operation("OnCancelButton", &PopupController::OnCancelButton);
}

}  // namespace game
