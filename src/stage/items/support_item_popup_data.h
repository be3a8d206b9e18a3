#pragma once

#include <functional>
#include <string>
#include <utility>

namespace game {

/// The open argument of the "SupportItemPopup" screen, which asks whether to watch an ad for the item just
/// touched: it shows the item's picture and, once closed, runs `onOk` (yes) or `onCancel` (no). Its controller
/// aliases it as its own `PopupData`.
struct SupportItemPopupData {
    SupportItemPopupData() = default;
    SupportItemPopupData(std::string item, std::function<void()> ok, std::function<void()> cancel)
        : onOk(std::move(ok)), onCancel(std::move(cancel)), itemName(std::move(item)) {}

    std::function<void()> onOk;
    std::function<void()> onCancel;
    std::string itemName;

    static constexpr const char* SceneName = "SupportItemPopup";
};

}  // namespace game
