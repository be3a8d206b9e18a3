/*
 * Follows float textures from storage to screen: exact values in memory, clamping when they are
 * saved as PNG or drawn, and filtering between texels. It also checks integer material properties
 * and loading pictures by path. The tests that use materials, load resources or draw set up a Run
 * first; those that only store or save do without.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/core/log.h"
#include "engine/gfx/gfx_fixture.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/texture.h"

namespace {

using engine::Color;
using engine::Texture;
using engine::TextureFormat;

TEST(FloatTexture, KeepsValuesThatAPictureWouldClampAndResizesInItsFormat) {
    Texture data(2, 1, TextureFormat::RgbaFloat, {0.25f, 0, 0, 1});
    EXPECT_EQ(data.GetPixel(1, 0), Color(0.25f, 0, 0, 1));
    data.SetPixel(0, 0, {-3.5f, 99999.0f, 0.5f, 0.0f});
    EXPECT_EQ(data.GetPixel(0, 0), Color(-3.5f, 99999.0f, 0.5f, 0.0f));
    EXPECT_TRUE(data.Pixels().empty());
    // Two texels of four channels each. The byte store stays empty, since a texture in this format
    // keeps its data as floats.
    EXPECT_EQ(data.FloatPixels().size(), 8u);

    Texture picture(1, 1);
    picture.SetPixel(0, 0, {-3.5f, 2.0f, 0.5f, 1.0f});
    // -3.5 and 2 clamp to 0 and 1, while 0.5 is stored as the byte 128 (127.5 rounded up) and so
    // reads back as 128/255.
    EXPECT_EQ(picture.GetPixel(0, 0), Color(0.0f, 1.0f, 128 / 255.0f, 1.0f));
    // A float file may hold NaN (the raw texture format does): a picture takes it as 0, never as garbage.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    picture.SetPixel(0, 0, {nan, -nan, 1.0f, nan});
    EXPECT_EQ(picture.GetPixel(0, 0), Color(0.0f, 0.0f, 1.0f, 0.0f));

    const uint64_t version = data.Version();
    data.Resize(3, 2);
    EXPECT_EQ(data.Format(), TextureFormat::RgbaFloat);
    EXPECT_EQ(data.Width(), 3);
    EXPECT_EQ(data.Height(), 2);
    // Texel (2, 1) lies outside the old 2 by 1 size, so it has no earlier value and must start
    // clear.
    EXPECT_EQ(data.GetPixel(2, 1), Color::Clear());
    EXPECT_GT(data.Version(), version);
    EXPECT_TRUE(data.Readable());
}

TEST(FloatTexture, SavesAsAPngClampedToTheVisibleRange) {
    Texture data(2, 1, TextureFormat::RgbaFloat);
    data.SetPixel(0, 0, {-1.0f, 0.5f, 7.0f, 1.0f});
    data.SetPixel(1, 0, {1.0f, 1.0f, 1.0f, 1.0f});
    const auto file = std::filesystem::temp_directory_path() / "float_texture_test.png";
    std::string error;
    ASSERT_TRUE(data.SavePng(file.string(), error)) << error;
    auto back = Texture::FromFile(file.string(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->GetPixel(0, 0), Color(0.0f, 128 / 255.0f, 1.0f, 1.0f));
    std::filesystem::remove(file);
}

TEST(FloatTexture, MaterialsHoldIntegerProperties) {
    engine::Run run(gfxtest::TestRunOptions());
    auto material = engine::Material::Create("sprite");
    material->SetInt("_Mode", 7);
    EXPECT_EQ(material->GetInt("_Mode"), 7);
    EXPECT_EQ(material->GetInt("_Missing", -1), -1);
}

TEST(TextureResource, LoadsAPictureAtItsOwnSizeOncePerRunAndRefusesPathsOutside) {
    engine::Run run(gfxtest::TestRunOptions());
    auto arrow = Texture::Load("resources/arrow.svg");
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->Width(), 64);
    EXPECT_EQ(arrow->Height(), 64);
    // Compares pointers: a second load in the same run shares the first texture.
    EXPECT_EQ(Texture::Load("resources/arrow.svg"), arrow);
    // Capturing starts after the good loads, so the count of two below is one error for each
    // refused path.
    engine::LogCapture log;
    EXPECT_FALSE(Texture::Load("../outside.png"));
    EXPECT_FALSE(Texture::Load("resources/no_such_picture.svg"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

struct FloatDrawing : gfxtest::Drawing {
    // A quad two units wide at the origin showing `texture`.
    void Show(std::shared_ptr<Texture> texture) {
        engine::Object& quad = run.GetWorld().CreateObject("quad");
        auto& mesh = quad.AddComponent<engine::MeshRenderer>();
        auto shape = std::make_shared<engine::Mesh>();
        shape->vertices = {{{-1, -1, 0}, {0, 0}}, {{1, -1, 0}, {1, 0}}, {{-1, 1, 0}, {0, 1}}, {{1, 1, 0}, {1, 1}}};
        // Two triangles sharing the edge between corners 1 and 2, both wound counterclockwise.
        shape->indices = {0, 1, 2, 2, 1, 3};
        mesh.SetMesh(shape);
        mesh.SetTexture(std::move(texture));
    }
};

TEST_F(FloatDrawing, AFloatTextureDrawsItsValuesInTheVisibleRange) {
    Show(std::make_shared<Texture>(1, 1, TextureFormat::RgbaFloat, Color(0.5f, 3.0f, -2.0f, 1.0f)));
    auto image = Capture();
    ASSERT_TRUE(image);
    // 0.5, 3 and -2 come out as 128, 255 and 0.
    EXPECT_THAT(ProbeWorld(*image, {0, 0}), gfxtest::NearColor(gfxtest::Rgb(128, 255, 0)));
}

TEST_F(FloatDrawing, AFloatTextureFiltersBetweenItsTexelsUnlessToldNotTo) {
    auto texture = std::make_shared<Texture>(2, 1, TextureFormat::RgbaFloat, Color(0, 0, 0, 1));
    texture->SetPixel(1, 0, {1, 1, 1, 1});
    Show(texture);
    auto image = Capture();
    ASSERT_TRUE(image);
    // The texels meet at x 0. The probed pixel's centre is near x 0.031, or u 0.516, where
    // blending gives about 53 percent white, roughly 135; unfiltered it would be 255.
    const int middle = ProbeWorld(*image, {0.03f, 0}).r;
    EXPECT_GT(middle, 100);
    EXPECT_LT(middle, 155);
    texture->SetFilter(engine::TextureFilter::Nearest);
    image = Capture();
    // Just left of the border only the black texel counts now; filtering would give about 120
    // here.
    EXPECT_EQ(ProbeWorld(*image, {-0.03f, 0}).r, 0);
}

}  // namespace
