#pragma once

#include "gameplay/stage/stage_types.h"
#include "presentation/popup/popup_data.h"

namespace game {

/// The open argument of the revive offer ("IngamePopup"), handed over as a shared pointer: the running level's
/// mode picks the panel; `onOk` is the accept, `onCancel` the decline (also run when the countdown ends). The popup
/// never closes itself: the actions do.
class IngamePopup : public PopupData {
public:
    using PopupData::PopupData;
    E_Mode mode = E_Mode::Hide;
};

}  // namespace game
