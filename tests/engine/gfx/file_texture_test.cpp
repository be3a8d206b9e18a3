#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/gfx/gfx_fixture.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"

namespace {

using engine::Color;
using engine::Texture;
using gfxtest::NearColor;
using gfxtest::Rgb;

// A 2 x 2 picture on disk, red on its bottom row and blue on its top one.
struct FileTexture : gfxtest::Drawing {
    FileTexture() {
        Texture picture(2, 2);
        picture.SetPixel(0, 0, Color(1, 0, 0, 1));
        picture.SetPixel(1, 0, Color(1, 0, 0, 1));
        picture.SetPixel(0, 1, Color(0, 0, 1, 1));
        picture.SetPixel(1, 1, Color(0, 0, 1, 1));
        std::string error;
        EXPECT_TRUE(picture.SavePng(file.string(), error)) << error;
    }
    ~FileTexture() override { std::filesystem::remove(file); }

    // Draws the texture over the unit square at the origin and gives the centre of its lower half.
    glm::ivec4 DrawnLowerHalf(const std::shared_ptr<Texture>& texture) {
        Square(Color::White()).SetSprite(engine::Sprite::FromTexture(texture, {}, {0.5f, 0.5f}, 2.0f));
        auto image = Capture();
        return image ? ProbeWorld(*image, {0.0f, -0.25f}) : glm::ivec4(-1);
    }

    // One file a test: the tests run side by side.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        (std::string("file_texture_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
};

TEST_F(FileTexture, LetsGoOfItsPixelsOnceDrawnAndReadsThemAgainWhenAsked) {
    std::string error;
    std::shared_ptr<Texture> texture = Texture::FromFile(file.string(), error);
    ASSERT_TRUE(texture) << error;
    EXPECT_FALSE(texture->PixelsReleased());

    EXPECT_THAT(DrawnLowerHalf(texture), NearColor(Rgb(255, 0, 0)));
    EXPECT_TRUE(texture->PixelsReleased());
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->GetPixel(0, 1), Color(0, 0, 1, 1));
    EXPECT_FALSE(texture->PixelsReleased());
    EXPECT_EQ(texture->Pixels().size(), 16u);

    // Saving reads the file again too, and gives what was drawn.
    EXPECT_THAT(DrawnLowerHalf(texture), NearColor(Rgb(255, 0, 0)));
    ASSERT_TRUE(texture->PixelsReleased());
    auto copy = file;
    copy.replace_extension(".copy.png");
    ASSERT_TRUE(texture->SavePng(copy.string(), error)) << error;
    std::shared_ptr<Texture> saved = Texture::FromFile(copy.string(), error);
    std::filesystem::remove(copy);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->Pixels(), texture->Pixels());
}

TEST_F(FileTexture, KeepsPixelsThatWereChanged) {
    std::string error;
    std::shared_ptr<Texture> texture = Texture::FromFile(file.string(), error);
    ASSERT_TRUE(texture) << error;
    EXPECT_THAT(DrawnLowerHalf(texture), NearColor(Rgb(255, 0, 0)));
    ASSERT_TRUE(texture->PixelsReleased());

    // Changed after it was let go: the rest of the picture comes back from the file, and the change is not lost
    // when it is drawn again.
    texture->SetPixel(0, 0, Color(0, 1, 0, 1));
    texture->SetPixel(1, 0, Color(0, 1, 0, 1));
    texture->Apply();
    EXPECT_EQ(texture->GetPixel(0, 1), Color(0, 0, 1, 1));
    EXPECT_THAT(DrawnLowerHalf(texture), NearColor(Rgb(0, 255, 0)));
    EXPECT_FALSE(texture->PixelsReleased());
    EXPECT_EQ(texture->GetPixel(1, 0), Color(0, 1, 0, 1));

    // A texture made in memory has nowhere to read its pixels from again, so it keeps them.
    auto made = std::make_shared<Texture>(2, 2, Color(1, 1, 0, 1));
    EXPECT_THAT(DrawnLowerHalf(made), NearColor(Rgb(255, 255, 0)));
    EXPECT_FALSE(made->PixelsReleased());
}

}  // namespace
