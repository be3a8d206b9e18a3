#pragma once

#include <memory>

#include "engine/core/handle.h"
#include "foundation/bus/base_service.h"
#include "gameplay/skins/skin_info_so.h"
#include "meta/shop/shop_element.h"

namespace game {

/// The shop's message. "Equip" (`ShowPreview`) is sent by the element that starts previewing its skin: the shop
/// puts the skin on its big figure and the other elements drop their preview. "OnClick" is declared and never sent.
class ShopService : public BaseService<ShopService> {
public:
    static constexpr const char* OnClick = "OnClick";
    static constexpr const char* ShowPreview = "Equip";

    engine::Handle<ShopElement> e;  // the sender
    std::shared_ptr<SkinInfo_SO> skinInfo;
};

}  // namespace game
