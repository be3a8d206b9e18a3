#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game {

/// Which buttons the generic popup shows: OK alone, Yes and No, or an ad offer (Ads and No).
enum class PopupType : int32_t { OK = 0, YES_NO = 1, ADS_NO = 2 };

/// Everything the generic "Popup" screen shows and does, handed to it as the argument of
/// `Vx::View::Manager::Add("Popup", std::make_shared<PopupData>(...), onShown, onHidden)`. The caller owns it; the
/// popup holds it while it is open. `onOk` runs after the popup closed by a confirming button (OK, Yes, Ads),
/// `onCancel` after it closed in any other way; either may be empty.
class PopupData {
public:
    using Callback = std::function<void()>;

    PopupData() = default;
    PopupData(PopupType type, std::string title, std::string text, Callback onOk, Callback onCancel)
        : title(std::move(title)),
          text(std::move(text)),
          type(type),
          onOk(std::move(onOk)),
          onCancel(std::move(onCancel)) {}
    /// Titled "Notice".
    PopupData(PopupType type, std::string text, Callback onOk, Callback onCancel)
        : PopupData(type, "Notice", std::move(text), std::move(onOk), std::move(onCancel)) {}

    void SetOkText(std::string label) { okText = std::move(label); }
    void SetCancelText(std::string label) { cancelText = std::move(label); }

    std::string title;
    std::string text;
    PopupType type = PopupType::OK;
    Callback onOk;
    Callback onCancel;
    std::string okText;      // the Yes and OK buttons' label; empty keeps the scene's
    std::string cancelText;  // the No button's label; empty keeps the scene's
    bool showEyes = false;   // the eyes shield behind the popup instead of the plain one
};

}  // namespace game
