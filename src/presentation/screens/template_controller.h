#pragma once

#include <string>

#include "presentation/screens/controller.h"

namespace game::Vx::View {

/// The starting point for a new screen of this framework: it only names its scene. Copy it, rename it and its
/// scene, and fill in the hooks.
class TemplateController : public Controller {
public:
    std::string SceneName() const override { return "Template"; }
};

}  // namespace game::Vx::View
