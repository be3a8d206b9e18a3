/*
 * Writes error text to an authored label, by replacing or appending, and destroys its own object
 * on Close.
 */
#include "foundation/debug/error_dialog.h"

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "foundation/util/common_functions.h"

namespace game {

void ErrorDialog::Describe(engine::Class<ErrorDialog>& type) {
    type.Field("errorText", &ErrorDialog::errorText).Operation("Close", &ErrorDialog::Close);
}

void ErrorDialog::OnStart() {
    Lumatra::Utils::CommonFunctions::SetRootThenDontDestroy(GetObject());
}

void ErrorDialog::SetText(const std::string& value) {
    if (engine::Text* label = errorText.Get()) label->SetText(value);
}

void ErrorDialog::AddText(const std::string& value) {
    // The label's current text is the only record: it is read back and extended. Without a label,
    // the added text is lost.
    if (engine::Text* label = errorText.Get()) label->SetText(label->GetText() + value);
}

void ErrorDialog::Close() {
    engine::Run::Current().GetWorld().Destroy(GetObject());
}

}  // namespace game
