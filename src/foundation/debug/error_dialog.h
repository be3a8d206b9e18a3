#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/registry/registry.h"
#include "engine/ui/text/text.h"

namespace game {

/// A dialog of error text that survives scene loads; the text shows in the canvas Text `errorText` (authored).
class ErrorDialog : public engine::Component {
public:
    static void Describe(engine::Class<ErrorDialog>& type);
    void SetText(const std::string& value);
    void AddText(const std::string& value);
    void Close();

    engine::Handle<engine::Text> errorText;

protected:
    void OnStart() override;
};

}  // namespace game
