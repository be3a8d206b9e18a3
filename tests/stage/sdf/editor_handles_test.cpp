/*
 * Exports a distance field picture through EditorHandles and checks the file on disk and the log.
 * Each test gets a temporary asset folder with a copy of the cat picture, builds a one-object
 * scene whose export path it chooses, and calls GenerateSdf directly. Covered are a first export,
 * a repeat that must leave the file alone, and a path that leads out of the folder.
 */
#include "stage/sdf/editor_handles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/gfx/texture.h"
#include "engine/prefs/temp_folder.h"
#include "stage/stage_content_run.h"

namespace {

namespace fs = std::filesystem;

/// A run over an asset folder of its own holding the game's "cat", so exports land in a scratch folder.
struct Exporting : ::testing::Test {
    Exporting() {
        fs::create_directories(fs::path(assets.Path()) / "resources");
        fs::copy_file(test::GameAssets() / "resources/cat.svg", fs::path(assets.Path()) / "resources/cat.svg");
    }

    // `exportPath` is pasted into the JSON unescaped, so it must not contain quotes or
    // backslashes. The returned component belongs to the world in `content`.
    game::EditorHandles& Handles(const std::string& exportPath) {
        test::BuildScene(content->run, R"({"objects": [{"name": "Tools", "components": [{"class": "game::EditorHandles",
            "fields": {"_sdfSprite": "resources/cat.svg", "_exportPath": ")" +
                                           exportPath + R"("}}]}]})");
        return *content->run.GetWorld().ActiveScene().FindRoot("Tools")->GetComponent<game::EditorHandles>();
    }

    // Must stay declared before `content`, whose initialiser reads this path. Destruction runs in
    // reverse, so the run ends before its folder does.
    test::TempFolder assets;
    std::unique_ptr<test::StageContentRun> content = std::make_unique<test::StageContentRun>(assets.Path());
};

TEST_F(Exporting, SavesTheFieldOnceAndSkipsAnExistingFile) {
    game::EditorHandles& handles = Handles("art/sdf");
    engine::LogCapture log;
    handles.GenerateSdf();
    const fs::path file = fs::path(assets.Path()) / "art/sdf/cat_sdf.png";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(log.Contains("Kb was saved as: " + file.string(), engine::LogLevel::Info));
    std::string error;
    auto png = engine::Texture::FromFile(file.string(), error);
    ASSERT_TRUE(png) << error;
    // Worked through, the width of 128 doubles to 256, a border of 100 on both sides makes 456,
    // and halving gives 228.
    EXPECT_EQ(png->Width(), 128 + 100);  // a border of 100 in the doubled grid adds 50 a side
    // Inside the cat is darker than the far margin.
    EXPECT_LT(png->GetPixel(114, 60).r, png->GetPixel(5, 5).r);

    // Time and size are both kept, so the second call is shown to skip the write and not merely to
    // log that it did.
    const auto written = fs::last_write_time(file);
    const auto size = fs::file_size(file);
    handles.GenerateSdf();
    EXPECT_TRUE(log.Contains("cat_sdf.png already existed, skipping."));
    EXPECT_EQ(fs::last_write_time(file), written);
    EXPECT_EQ(fs::file_size(file), size);
}

TEST_F(Exporting, AnExportFolderOutsideTheAssetsIsRefused) {
    game::EditorHandles& handles = Handles("../escape");
    engine::LogCapture log;
    handles.GenerateSdf();
    // "../escape" resolves to a sibling of the asset folder, so the check looks in its parent.
    EXPECT_FALSE(fs::exists(fs::path(assets.Path()).parent_path() / "escape/cat_sdf.png"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
