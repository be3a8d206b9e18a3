#include "meta/xmas/noti_xmas_popup_controller.h"

#include "engine/registry/registry.h"
#include "meta/common/screen_leave.h"

namespace game {

void NotiXmasPopupController::Close() {
    ScreenLeave::Close(*this);
}

void NotiXmasPopupController::Describe(engine::Class<NotiXmasPopupController>& type) {
    type.Operation("Close", &NotiXmasPopupController::Close);
}

}  // namespace game
