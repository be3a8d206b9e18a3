#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/selectable.h"
#include "presentation/popup/popup_data.h"
#include "presentation/screens/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// The generic popup, the screen of scene "Popup": a notice (OK), a question (Yes, No) or an ad offer (Ads, No), all
/// described by the PopupData it is opened with (`Vx::View::Manager::Add("Popup", data, onShown, onHidden)`). The
/// confirming buttons run `onOk` once the popup has hidden, any other close runs `onCancel`, and then the opener's
/// `onHidden`. The back key leaves it open. A popup dropped by a main-screen Load runs neither action.
///
/// In the scene the OK button is the control named "Close" and the offer's are "Accept" (Ads) and "Decline" (No),
/// the names the playtest bot looks for.
class PopupController : public Vx::View::Controller {
public:
    static constexpr const char* POPUP_SCENE_NAME = "Popup";

    std::string SceneName() const override { return POPUP_SCENE_NAME; }
    /// `data` is a std::shared_ptr<PopupData> (or a PopupData, copied), or nothing: then the scene stays as
    /// authored and only the buttons are wired.
    void OnActive(const std::any& data) override;
    void OnHidden() override;
    void OnKeyBack() override {}
    virtual void OnOkButton();
    virtual void OnCancelButton();

    /// The record of the open popup, or null.
    const std::shared_ptr<PopupData>& Data() const { return _popupData; }

    static void Describe(engine::Class<PopupController>& type);

    engine::Handle<engine::Text> m_Title;
    engine::Handle<engine::Text> m_Text;
    engine::Handle<engine::Button> m_OkButton;
    engine::Handle<engine::Button> m_YesButton;
    engine::Handle<engine::Button> m_NoButton;
    engine::Handle<engine::Button> m_AdsButton;
    engine::Handle<engine::Object> _eyesShield;
    engine::Handle<engine::Object> _normalShield;
    bool autoAddListenerToButtons = true;
    bool activateButtonsOnActive = true;

private:
    void ShowButtonsFor(PopupType type);
    void WriteLabels(const PopupData& data);
    void Listen(engine::Button* button, void (PopupController::*handler)());

    std::shared_ptr<PopupData> _popupData;
    bool _okTapped = false;
    std::vector<engine::Subscription> _clicks;
};

}  // namespace game
