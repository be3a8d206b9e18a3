#pragma once

#include <functional>
#include <string>
#include <utility>

#include "presentation/popup/popup_data.h"

namespace game {

/// What the "SupportItemPopup" screen is opened with, as `std::shared_ptr<SupportItemPopupData>`: it asks whether
/// to watch an ad for the item just touched, shows the item's picture (`itemName`) and, once closed, runs `onOk`
/// (yes) or `onCancel` (no); either may be empty. Its controller aliases it as its own `PopupData`. The type, title
/// and text of the longer constructors are for the opener's convenience; only the actions are kept.
struct SupportItemPopupData {
    using Callback = std::function<void()>;

    static constexpr const char* SceneName = "SupportItemPopup";

    SupportItemPopupData() = default;
    SupportItemPopupData(PopupType /*type*/, const std::string& /*title*/, const std::string& /*text*/, Callback ok,
                         Callback cancel)
        : onOk(std::move(ok)), onCancel(std::move(cancel)) {}
    SupportItemPopupData(PopupType type, const std::string& text, Callback ok, Callback cancel)
        : SupportItemPopupData(type, "", text, std::move(ok), std::move(cancel)) {}

    Callback onOk;
    Callback onCancel;
    std::string itemName;  // set by the opener
};

}  // namespace game
