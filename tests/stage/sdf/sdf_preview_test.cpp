/*
 * Tests the distance field preview from its material inputs up to rendered pictures. The fixture
 * builds a SignedDistanceField from JSON fields and steps the run at 60 frames a second; changes
 * made through setters are checked after the next frame. A sweep takes a loaded generator, works
 * on it over many frames and shows its progress in a texture that the preview displays, so the
 * tests poll Running between frames. The last test loads the authored scene, finishes a sweep and
 * compares the pictures of all modes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/content/scene_builder.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"
#include "engine/input/input.h"
#include "engine/prefs/temp_folder.h"
#include "engine/ui/debug_labels.h"
#include "stage/sdf/animated_grid_sweep.h"
#include "stage/sdf/signed_distance_field.h"
#include "stage/sdf/signed_distance_field_generator.h"
#include "stage/stage_content_run.h"

namespace {

using game::SignedDistanceField;
using Mode = SignedDistanceField::Mode;

std::filesystem::path ShotDir() {
    // An unset variable gives null, from which a path must not be built, hence the test before
    // use. A variable set to nothing gives an empty path, and the pictures then go to the working
    // directory.
    const char* folder = std::getenv("NL_SCREEN_SHOT_DIR");
    return folder ? folder : std::filesystem::temp_directory_path();
}

struct Preview : ::testing::Test {
    // `fields` must be a complete JSON object, since it is pasted in as it is. The returned
    // component belongs to the world in `content`.
    SignedDistanceField& Component(const std::string& fields = "{}") {
        test::BuildScene(content.run, R"({"objects": [{"name": "Preview", "components": [
            {"class": "game::SignedDistanceField", "fields": )" +
                                          fields + "}]}]}");
        return *content.run.GetWorld().ActiveScene().FindRoot("Preview")->GetComponent<SignedDistanceField>();
    }
    // The fixed step lets tests count frames as time: 120 frames are 2 seconds.
    void Frame() { content.run.Frame(1.0 / 60.0); }

    test::StageContentRun content;
};

TEST_F(Preview, DrawsThePlainWhiteTextureWhenGivenNoneAndPassesTheGridSwitch) {
    SignedDistanceField& preview = Component(R"({"m_show_grid": true, "m_mode": "Neon"})");
    Frame();
    const std::shared_ptr<engine::Material>& material = preview.GetMaterial();
    ASSERT_TRUE(material);
    const std::shared_ptr<engine::Texture> main = material->GetTexture("_MainTex");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->Width(), 1);
    EXPECT_EQ(main->GetPixel(0, 0), engine::Color::White());
    EXPECT_FLOAT_EQ(material->GetFloat("_Grid"), 0.75f);
    // The mode is given by name in the JSON and reaches the material as its number. 8 is also the
    // place of "neon" in the name list of the last test.
    EXPECT_EQ(material->GetInt("_Mode"), 8);
    EXPECT_TRUE(material->GetTexture("_ArrowTex"));
    auto* renderer = preview.GetObject().GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->GetMesh()->vertices.size(), 4u);
    EXPECT_EQ(renderer->GetMesh()->vertices[1].position, glm::vec3(1, -1, 0));
    EXPECT_EQ(renderer->GetMesh()->vertices[2].uv, glm::vec2(0, 1));
    // The two triangles share the edge from vertex 1, bottom right, to vertex 2, top left.
    // Positions, texture coordinates and indices must change together.
    EXPECT_EQ(renderer->GetMesh()->indices, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
    preview.SetShowGrid(false);
    Frame();
    EXPECT_FLOAT_EQ(material->GetFloat("_Grid"), 0.0f);
}

TEST_F(Preview, TheSweepPausesEvery500VisitsAndEndsOnTheChamferField) {
    // 40 x 25 = 1000 pixels: 4000 visits a grid, 8 pauses each, 16 in all. Coverage avoids the exact half, so
    // only the highlighted cell reads 0.
    auto picture = std::make_shared<engine::Texture>(40, 25, engine::TextureFormat::RgbaFloat);
    // Paints a disc around (20, 12) with a radius of about 7.7. The anti-aliased loader turns 0.9
    // into -0.6 and 0.1 into 0.6, as an exact 0.5 would give the 0 that marks the highlighted
    // cell.
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 40; ++x)
            picture->SetPixel(x, y, {(x - 20) * (x - 20) + (y - 12) * (y - 12) < 60 ? 0.9f : 0.1f, 0, 0, 1});
    auto generator = std::make_shared<game::SignedDistanceFieldGenerator>();
    generator->LoadFromTextureAntiAliased(*picture);
    game::SignedDistanceFieldGenerator expected;
    expected.LoadFromTextureAntiAliased(*picture);
    // The same picture swept in one call is the reference that the animated sweep must match at
    // the end.
    expected.Sweep();

    SignedDistanceField& preview = Component();
    game::AnimatedGridSweep sweep;
    sweep.Run(generator, preview);
    EXPECT_EQ(preview.GetTexture(), sweep.Texture());
    std::vector<std::pair<int, int>> pauses;
    // The limit of 200 frames keeps a sweep that never ends from hanging the test; Running is
    // checked after the loop.
    for (int frame = 0; frame < 200 && sweep.Running(); ++frame) {
        Frame();
        // A negative X means that no cell is highlighted in this frame, so there is no pause to
        // record.
        if (sweep.X() < 0) continue;
        pauses.emplace_back(sweep.X(), sweep.Y());
        const engine::Texture& shown = *sweep.Texture();
        EXPECT_EQ(shown.GetPixel(sweep.X(), sweep.Y()), engine::Color::Clear());
        // Exactly one zero shows that the cell highlighted at the previous pause got its distance
        // back.
        int zeros = 0;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 40; ++x)
                zeros += shown.GetPixel(x, y).r == 0.0f;
        EXPECT_EQ(zeros, 1) << "pause " << pauses.size();
    }
    EXPECT_FALSE(sweep.Running());
    // A row costs 80 visits and a pass over 25 rows 2000, so two passes make the 4000 visits of a
    // grid. With a pause every 500, that is 8 for each of the two grids.
    ASSERT_EQ(pauses.size(), 16u);
    // 80 visits a row (40 forward, 40 back): the 500th is the 20th forward visit of row 6.
    EXPECT_EQ(pauses.front(), std::make_pair(19, 6));
    EXPECT_EQ(sweep.X(), -1);
    EXPECT_EQ(sweep.Y(), -1);
    for (size_t i = 0; i < expected.Pixels().size(); ++i) {
        const float distance = sweep.Generator().Pixels()[i].distance;
        ASSERT_FLOAT_EQ(distance, expected.Pixels()[i].distance) << i;
        // The texture stores four floats a pixel with red first, so pixel i has its distance at i
        // * 4.
        EXPECT_FLOAT_EQ(sweep.Texture()->FloatPixels()[i * 4], distance);
    }
}

TEST_F(Preview, TheSpaceKeySweepsTheCatAndEachPressStartsAnotherSweep) {
    SignedDistanceField& preview = Component();
    content.run.GetInput().PressKey(engine::Key::Space);
    Frame();
    // Released so that the next PressKey counts as a new press and not as the same key still held.
    content.run.GetInput().ReleaseKey(engine::Key::Space);
    ASSERT_EQ(preview.Sweeps().size(), 1u);
    const std::shared_ptr<engine::Texture> first = preview.GetTexture();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 128);
    EXPECT_EQ(first->Format(), engine::TextureFormat::RgbaFloat);
    // 40 frames are about 0.67 s, too short for the first sweep to finish, so both can be seen
    // running below.
    for (int i = 0; i < 40; ++i)
        Frame();
    content.run.GetInput().PressKey(engine::Key::Space);
    Frame();
    ASSERT_EQ(preview.Sweeps().size(), 2u);
    // Holding `first` keeps the old texture alive, so a new one cannot get the same address and
    // make this comparison misleading.
    EXPECT_NE(preview.GetTexture(), first);  // the latest is shown
    EXPECT_TRUE(preview.Sweeps()[0]->Running());
    EXPECT_TRUE(preview.Sweeps()[1]->Running());
}

TEST(PreviewWithoutCat, AMissingCatIsLoggedAndNothingSweeps) {
    // Declared before the run, so the empty folder exists for as long as the run uses it.
    test::TempFolder emptyAssets;
    test::StageContentRun content(emptyAssets.Path());
    test::BuildScene(content.run, R"({"objects": [{"name": "Preview", "components": [
        {"class": "game::SignedDistanceField"}]}]})");
    auto& preview = *content.run.GetWorld().ActiveScene().FindRoot("Preview")->GetComponent<SignedDistanceField>();
    engine::LogCapture log;
    preview.StartCatSweep();
    EXPECT_TRUE(log.Contains("resources/cat.svg", engine::LogLevel::Error));
    EXPECT_TRUE(preview.Sweeps().empty());
    EXPECT_FALSE(preview.GetTexture());
}

TEST_F(Preview, PrintsEveryTexelsValueWhenAsked) {
    SignedDistanceField& preview = Component(R"({"m_show_text": true})");
    auto small = std::make_shared<engine::Texture>(3, 2, engine::TextureFormat::RgbaFloat);
    preview.SetTexture(small);
    Frame();
    // One label for each of the 3 x 2 texels. The later count of 0 shows that labels do not pile
    // up from frame to frame.
    EXPECT_EQ(engine::DebugLabels::Pending(), 6);
    preview.SetShowText(false);
    Frame();
    EXPECT_EQ(engine::DebugLabels::Pending(), 0);
}

/// The authored preview scene, swept, in every mode: each mode draws its own picture of the cat's field.
TEST_F(Preview, ThePreviewSceneDrawsEveryModeOfTheSweptCat) {
    engine::BuiltRoots built = engine::BuildFromFile(content.run.GetWorld(), "scenes/SdfPreview");
    ASSERT_TRUE(built.Ok()) << built.error;
    // Building only creates the roots. They must be added to the active scene before FindRoot can
    // find one there.
    for (engine::Object* root : built.roots)
        content.run.GetWorld().AddToScene(*root, content.run.GetWorld().ActiveScene());
    auto& preview =
        *content.run.GetWorld().ActiveScene().FindRoot("Distance Field")->GetComponent<SignedDistanceField>();
    engine::Renderer& renderer = engine::Renderer::Current();
    // The pixel positions sampled below are meant for this size and have to be chosen again if it
    // changes.
    renderer.SetScreenSize({540, 960});
    std::string error;
    Frame();
    ASSERT_TRUE(renderer.Screenshot((ShotDir() / "sdf_preview_raw_cat.png").string(), error)) << error;

    preview.StartCatSweep();
    for (int i = 0; i < 120; ++i)  // past the two half-second looks, into the outside sweep
        Frame();
    preview.SetMode(Mode::Distance);
    Frame();
    ASSERT_TRUE(renderer.Screenshot((ShotDir() / "sdf_preview_sweeping.png").string(), error)) << error;
    // Allows up to 10 s of simulated time. The assertion after the loop tells a finished sweep
    // from one that ran out of frames.
    for (int i = 0; i < 600 && preview.Sweeps().back()->Running(); ++i)
        Frame();
    ASSERT_FALSE(preview.Sweeps().back()->Running());

    // Indexed by the mode's number, so the order must follow the enum. A new mode needs a name
    // here and a higher picture count at the end.
    const char* names[] = {
        "black",       "raw_texture", "distance",     "gradient",    "solid", "border",    "solid_with_border",
        "soft_border", "neon",        "edge_texture", "drop_shadow", "bevel", "edge_find", "show_noise_texture",
        "noisy_edge"};
    // A set of whole pixel buffers: two modes that draw the same picture collapse into one entry
    // and lower the final count.
    std::set<std::vector<uint8_t>> pictures;
    for (int mode = 0; mode <= static_cast<int>(Mode::NoisyEdge); ++mode) {
        preview.SetMode(static_cast<Mode>(mode));
        Frame();
        const std::string file = std::string("sdf_preview_") + std::to_string(mode) + "_" + names[mode] + ".png";
        ASSERT_TRUE(renderer.Screenshot((ShotDir() / file).string(), error)) << error;
        auto image = renderer.Capture();
        ASSERT_TRUE(image);
        pictures.insert(image->Pixels());
        // The quad spans the middle of the screen; the camera's clear colour shows above it.
        const engine::Color outsideQuad = image->GetPixel(270, 900);
        EXPECT_LT(outsideQuad.r, 0.1f) << names[mode];
        if (mode == static_cast<int>(Mode::Solid)) {
            // Only Solid is checked for exact colours, at one point inside the cat and one beside
            // it. The tolerance of 0.02 is about 5 steps of 255.
            const engine::Color body = image->GetPixel(270, 400), corner = image->GetPixel(60, 300);
            EXPECT_NEAR(body.r, 126 / 255.0f, 0.02f);    // the fill inside the cat
            EXPECT_NEAR(corner.b, 128 / 255.0f, 0.02f);  // the background around it
        }
    }
    EXPECT_EQ(pictures.size(), 15u);  // no two modes look alike
}

}  // namespace
