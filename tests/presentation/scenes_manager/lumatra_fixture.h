#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/scene.h"
#include "engine/gfx/renderer.h"
#include "engine/registry/registry.h"
#include "presentation/presentation_classes.h"
#include "presentation/scenes_manager/controller.h"
#include "presentation/scenes_manager/manager.h"
#include "presentation/scenes_manager/manager_object.h"

namespace lumatra_test {

/// A screen of the second framework named after its scene, logging "<scene> <callback>" for each callback.
/// Numbered so that each registered name has a class of its own.
template <int N>
class LoggingScreen : public game::Lumatra::ScenesManager::Controller {
public:
    std::string SceneName() const override { return GetObject().GetScene().Name(); }
    void OnActive(const std::any& data) override {
        const auto* text = std::any_cast<std::string>(&data);
        engine::Log::Info("{} OnActive{}", SceneName(), text ? " " + *text : "");
    }
    void OnShown() override { engine::Log::Info("{} OnShown", SceneName()); }
    void OnHidden() override { engine::Log::Info("{} OnHidden", SceneName()); }
    void OnReFocus() override { engine::Log::Info("{} OnReFocus", SceneName()); }
};

inline engine::RunOptions AssetOptions() {
    engine::RunOptions options;
    if (const char* assets = std::getenv("NL_ASSETS")) options.assetDir = assets;
    return options;
}

/// A run on the game's assets with this layer's classes, the two template screens' classes (which the game's
/// screens layer gives them) standing in as logging screens, scenes that tests write as text, a 540 x 960
/// screen, and the log captured.
struct LumatraScreens : ::testing::Test {
    LumatraScreens() {
        engine::Log::SetEcho(false);
        engine::Registry& registry = run.GetRegistry();
        game::RegisterPresentationClasses(registry);
        using game::Lumatra::ScenesManager::Controller;
        registry.Register<LoggingScreen<1>, Controller>("game::TemplateController");
        registry.Register<LoggingScreen<2>, Controller>("game::PopupTemplateController");
        registry.Register<LoggingScreen<3>, Controller>("lumatra_test::Screen");
        engine::Renderer::Current().SetScreenSize({540, 960});
        run.Scenes().SetBuilder([this](engine::World& world, const std::string& name) {
            const auto text = texts.find(name);
            engine::BuiltRoots built = text != texts.end() ? engine::BuildFromText(world, text->second, name + ".json")
                                                           : engine::BuildFromFile(world, "scenes/" + name);
            return engine::SceneContent{std::move(built.roots), std::move(built.error)};
        });
    }
    ~LumatraScreens() override {
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.level != engine::LogLevel::Info && std::getenv("NL_SHOW_LOG"))
                std::fprintf(stderr, "%s\n", entry.text.c_str());
        engine::Log::SetEcho(true);
    }

    void Frame() { run.Frame(1.0 / 60.0); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    /// Frames until `done` holds, at most `seconds` of them; whether it did.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 3.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i)
            Frame();
        return done();
    }
    /// The info lines logged so far that are one of `wanted`, in order.
    std::vector<std::string> Lines(const std::vector<std::string>& wanted) const {
        std::vector<std::string> found;
        for (const engine::LogEntry& entry : log.Entries())
            for (const std::string& w : wanted)
                if (entry.text == w) found.push_back(entry.text);
        return found;
    }
    game::Lumatra::ScenesManager::ManagerObject::State ShieldState() {
        auto* object = game::Lumatra::ScenesManager::Manager::Object();
        return object ? object->GetState() : game::Lumatra::ScenesManager::ManagerObject::State::SHIELD_OFF;
    }

    engine::Run run{AssetOptions()};
    engine::LogCapture log;
    std::map<std::string, std::string> texts;  // scene name to scene text, ahead of the files
};

}  // namespace lumatra_test
