#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/registry/registry.h"

namespace game {

/// A dialog of error text that survives scene loads.
class ErrorDialog : public engine::Component {
public:
    static void Describe(engine::Class<ErrorDialog>& type);
    void SetText(const std::string& value) { errorText = value; }
    void AddText(const std::string& value) { errorText += value; }
    void Close();

    std::string errorText;

protected:
    void OnStart() override;
};

}  // namespace game
