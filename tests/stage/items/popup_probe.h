/*
 * Replaces the support-item popup with a controller that records its data and shows nothing.
 * PopupProbe installs a scene builder that answers the popup's scene name with a one-object scene
 * and builds other names from their files. When that scene opens, OnActive stores a copy, which
 * tests read through Opened().
 */
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/scene_builder.h"
#include "engine/core/run.h"
#include "engine/scene/scene_manager.h"
#include "presentation/screens/controller.h"
#include "stage/items/support_item_popup_data.h"

namespace test {

/// Stands in for the support-item popup screen: the scene "SupportItemPopup" is built from this one controller,
/// which keeps what it was opened with. Other scenes build from their files as usual.
class SupportItemPopupProbe : public game::Vx::View::Controller {
public:
    std::string SceneName() const override { return game::SupportItemPopupData::SceneName; }
    void OnActive(const std::any& data) override {
        // The pointer form of any_cast gives null for another type instead of throwing, and a null
        // shared_ptr is skipped too. The data is copied, so it stays readable after the popup's
        // own pointer is released.
        if (const auto* popup = std::any_cast<std::shared_ptr<game::SupportItemPopupData>>(&data); popup && *popup)
            opened = **popup;
    }
    // Static because the scene builder creates the controller from its class name, which leaves
    // the test without a pointer to it.
    static inline std::optional<game::SupportItemPopupData> opened;  // reset by PopupProbe
};

struct PopupProbe {
    explicit PopupProbe(engine::Run& run) {
        SupportItemPopupProbe::opened.reset();
        // Guards against registering the class twice with the same registry.
        if (!run.GetRegistry().FindClass("test::SupportItemPopupProbe"))
            run.GetRegistry().Register<SupportItemPopupProbe>("test::SupportItemPopupProbe");
        // Captures nothing, so the builder stays valid even if the run outlives the probe.
        run.Scenes().SetBuilder([](engine::World& world, const std::string& name) {
            const std::string text =
                name == game::SupportItemPopupData::SceneName
                    ? R"({"objects": [{"name": "Popup", "components": [{"class": "test::SupportItemPopupProbe"}]}]})"
                    : std::string();
            engine::BuiltRoots built = text.empty() ? engine::BuildFromFile(world, "scenes/" + name)
                                                    : engine::BuildFromText(world, text, "probe.json");
            return engine::SceneContent{std::move(built.roots), std::move(built.error)};
        });
    }
    ~PopupProbe() { SupportItemPopupProbe::opened.reset(); }
    const std::optional<game::SupportItemPopupData>& Opened() const { return SupportItemPopupProbe::opened; }
};

}  // namespace test
