// stagesheet [--assets DIR] [--out FILE] [--columns N] [--tile W] [--stage ID...]: draws every stage the catalogue
// labels "SceneDefault" (or only those named), in stage order, from above with the whole floor plan in view, and lays
// the pictures out on one contact sheet (a PNG), left to right and top to bottom. Only the scenes are drawn: nothing is
// played.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"
#include "engine/scene/scene_manager.h"

namespace fs = std::filesystem;

namespace {

// The map every stage is drawn on: its centre and the half height that keeps all of it in view.
constexpr float kCentreX = 0.0f, kCentreY = 0.0f, kHalfHeight = 10.5f;
constexpr float kAspect = 16.2f / 20.7f;

struct Stage {
    int id;
    std::string scene;
};

std::vector<Stage> StagesOf(const fs::path& assets) {
    std::ifstream file(assets / "catalogue.json");
    const nlohmann::json catalogue = nlohmann::json::parse(file);
    std::vector<Stage> stages;
    const std::regex name(R"(Stage_(\d+))");
    for (const auto& entry : catalogue["entries"]) {
        const auto labels = entry.value("labels", nlohmann::json::array());
        if (std::find(labels.begin(), labels.end(), "SceneDefault") == labels.end()) continue;
        std::smatch match;
        const std::string key = entry["key"].get<std::string>();
        if (!std::regex_match(key, match, name)) continue;
        std::string path = entry["path"].get<std::string>();
        stages.push_back({std::stoi(match[1]), path.substr(0, path.size() - std::string(".json").size())});
    }
    std::sort(stages.begin(), stages.end(), [](const Stage& a, const Stage& b) { return a.id < b.id; });
    return stages;
}

/// One stage drawn into a picture of the tile's size, or null (with the reason logged).
std::shared_ptr<engine::Texture> Draw(engine::Run& run, const Stage& stage) {
    const engine::SceneOp op = run.Scenes().Load(stage.scene, engine::LoadMode::Single);
    for (int frame = 0; !op->IsDone() && frame < 600; ++frame)
        run.Frame(1.0 / 60.0);
    if (!op->IsDone() || !op->Succeeded()) {
        std::fprintf(stderr, "stagesheet: stage %d did not load\n", stage.id);
        return nullptr;
    }
    const std::string camera = R"({"objects": [{"name": "SheetCamera", "position": [)" + std::to_string(kCentreX) +
                               ", " + std::to_string(kCentreY) +
                               R"(, 0], "components": [{"class": "engine::Camera", "fields": {"_size": )" +
                               std::to_string(kHalfHeight) + R"(, "_clearColor": "#06050c"}}]}]})";
    engine::BuiltRoots built = engine::BuildFromText(run.GetWorld(), camera, "sheet_camera.json");
    if (!built.Ok()) {
        std::fprintf(stderr, "stagesheet: %s\n", built.error.c_str());
        return nullptr;
    }
    for (engine::Object* root : built.roots)
        run.GetWorld().AddToScene(*root, run.GetWorld().ActiveScene());
    run.Advance(0.5);  // the pieces settle: first frames, sprites made
    return engine::Renderer::Current().Capture();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Draws every stage on one contact sheet"};
    std::string assets = "assets", out = "stages.png";
    int columns = 6, tileWidth = 270;
    std::vector<int> only;
    cli.add_option("--assets", assets, "The game's asset folder")->option_text("DIR");
    cli.add_option("--out", out, "The sheet to write (PNG)")->option_text("FILE");
    cli.add_option("--columns", columns, "Stages across")->check(CLI::Range(1, 12));
    cli.add_option("--tile", tileWidth, "Width of one stage in pixels")->check(CLI::Range(64, 1024));
    cli.add_option("--stage", only, "Draw only these stages, to look closer");
    CLI11_PARSE(cli, argc, argv);

    std::vector<Stage> stages = StagesOf(assets);
    if (!only.empty())
        std::erase_if(stages,
                      [&only](const Stage& s) { return std::find(only.begin(), only.end(), s.id) == only.end(); });
    if (stages.empty()) {
        std::fprintf(stderr, "stagesheet: the catalogue in %s names no stage\n", assets.c_str());
        return 1;
    }
    const fs::path data = fs::temp_directory_path() / ("stagesheet-" + std::to_string(::getpid()));
    fs::create_directories(data);
    int failures = 0;
    {
        engine::RunOptions options;
        options.assetDir = assets;
        options.dataDir = data.string();
        engine::Run run(options);
        game::RegisterLayerClasses(run.GetRegistry());
        const int tileHeight = static_cast<int>(static_cast<float>(tileWidth) / kAspect);
        engine::Renderer::Current().SetScreenSize({tileWidth, tileHeight});
        const int rows = (static_cast<int>(stages.size()) + columns - 1) / columns;
        const int gap = 6;
        const int width = columns * tileWidth + (columns + 1) * gap, height = rows * tileHeight + (rows + 1) * gap;
        engine::Texture sheet(width, height, engine::Color{0.1f, 0.1f, 0.12f, 1.0f});
        for (size_t i = 0; i < stages.size(); ++i) {
            const std::shared_ptr<engine::Texture> picture = Draw(run, stages[i]);
            if (!picture || picture->Width() != tileWidth || picture->Height() != tileHeight) {
                ++failures;
                continue;
            }
            // Pixels run bottom-up in both pictures: the sheet's first row of stages sits at its top.
            const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
            const int left = gap + column * (tileWidth + gap);
            const int bottom = height - (row + 1) * (tileHeight + gap);
            const size_t line = static_cast<size_t>(tileWidth) * 4;
            for (int y = 0; y < tileHeight; ++y)
                std::copy_n(picture->Pixels().data() + line * static_cast<size_t>(y), line,
                            sheet.MutablePixels().data() + (static_cast<size_t>(bottom + y) * width + left) * 4);
            std::printf("stage %d: %s\n", stages[i].id, stages[i].scene.c_str());
        }
        std::string error;
        if (!sheet.SavePng(out, error)) {
            std::fprintf(stderr, "stagesheet: cannot write %s: %s\n", out.c_str(), error.c_str());
            ++failures;
        } else {
            std::printf("%zu stages, %d across: %s\n", stages.size(), columns, out.c_str());
        }
    }
    fs::remove_all(data);
    return failures == 0 ? 0 : 1;
}
