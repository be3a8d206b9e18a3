#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/registry/ordered_map.h"
#include "presentation/screens/controller.h"
#include "stage/items/support_item_popup_data.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// Asks whether to watch an ad for the support item just touched: shows the item's picture and, once hidden, runs
/// the opener's yes (`onOk`) or no (`onCancel`) action. A second tap while it closes changes nothing.
class SupportItemPopupController : public Vx::View::Controller {
public:
    using PopupData = SupportItemPopupData;
    static constexpr const char* SUPPORTITEMPOPUP_SCENE_NAME = "SupportItemPopup";

    static void Describe(engine::Class<SupportItemPopupController>& type);

    std::string SceneName() const override { return SUPPORTITEMPOPUP_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnHidden() override;
    void OnKeyBack() override {}

    void OnOkButton();
    void OnCancelButton();

private:
    void Answer(bool ok);

    engine::OrderedMap<std::string, engine::Handle<engine::Object>> _itemObjects;  // item name → its picture
    std::shared_ptr<PopupData> _data;
    bool _okTapped = false;
};

}  // namespace game
