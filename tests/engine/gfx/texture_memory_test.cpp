#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/gfx_fixture.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/gfx/tile_map.h"
#include "engine/scene/scene_manager.h"
#include "engine/skeleton/skeleton_data.h"

namespace {

using engine::Color;
using engine::Sprite;
using engine::Texture;
using engine::TextureFormat;
using gfxtest::NearColor;
using gfxtest::Rgb;

struct TextureMemory : gfxtest::Drawing {
    // Draws the texture over the unit square at the origin (16 pixels a unit: its texels are 8 pixels wide for a 2 x 2
    // texture) and captures the screen.
    std::shared_ptr<Texture> Shown(const std::shared_ptr<Texture>& texture) {
        if (!shown) shown = &Square(Color::White());
        shown->SetSprite(Sprite::FromTexture(texture, {}, {0.5f, 0.5f}, static_cast<float>(texture->Width())));
        return Capture();
    }
    engine::SpriteRenderer* shown = nullptr;
};

TEST_F(TextureMemory, APaintedTextureLetsGoOfItsPixelsOnceDrawnAndPaintsThemAgainWhenAsked) {
    auto texture = std::make_shared<Texture>(2, 2, Color(1, 0, 0, 1));
    texture->SetPixel(0, 1, Color(0, 0, 1, 1));
    texture->SetFilter(engine::TextureFilter::Nearest);
    int paints = 0;
    texture->LetPixelsGo(
        [&paints](std::vector<uint8_t>& pixels, std::string&) {
            ++paints;
            Texture again(2, 2, Color(1, 0, 0, 1));
            again.SetPixel(0, 1, Color(0, 0, 1, 1));
            pixels = again.Pixels();
            return true;
        },
        "two by two");
    const std::vector<uint8_t> before = texture->Pixels();

    auto image = Shown(texture);
    EXPECT_THAT(ProbeWorld(*image, {0.25f, -0.25f}), NearColor(Rgb(255, 0, 0)));
    EXPECT_TRUE(texture->PixelsReleased());
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(texture->Pixels(), before);  // asked for: painted once, the same as they were
    EXPECT_EQ(paints, 1);

    // Changed, they are the texture's own: drawn and kept, never painted over.
    texture->SetPixel(1, 0, Color(0, 1, 0, 1));
    texture->Apply();
    image = Shown(texture);
    EXPECT_THAT(ProbeWorld(*image, {0.25f, -0.25f}), NearColor(Rgb(0, 255, 0)));
    EXPECT_FALSE(texture->PixelsReleased());
    EXPECT_FALSE(texture->DropPixels());
    EXPECT_EQ(texture->GetPixel(0, 1), Color(0, 0, 1, 1));
    EXPECT_EQ(paints, 1);
}

TEST_F(TextureMemory, CoverageTexturesDrawWhiteAndRefreshOnlyTheRegionThatChanged) {
    auto coverage = std::make_shared<Texture>(2, 2, TextureFormat::Alpha8, Color::Clear());
    coverage->SetFilter(engine::TextureFilter::Nearest);  // each probe sees one texel alone
    EXPECT_EQ(coverage->Pixels().size(), 4u);             // a byte a pixel
    coverage->SetPixel(0, 0, Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(coverage->GetPixel(0, 0), Color(1, 1, 1, 1));  // only the alpha is kept
    coverage->Apply();
    Square(Color(0.5f, 0, 0, 1)).SetSortingOrder(-1);  // behind it, so coverage shows as a blend

    auto image = Shown(coverage);
    EXPECT_THAT(ProbeWorld(*image, {-0.25f, -0.25f}), NearColor(Rgb(255, 255, 255)));
    EXPECT_THAT(ProbeWorld(*image, {0.25f, -0.25f}), NearColor(Rgb(128, 0, 0)));

    // One pixel of the top row changes: the GPU copy takes that region, and the rest stays as it was.
    coverage->MutablePixels()[3] = 255;
    coverage->ApplyRegion(1, 1, 1, 1);
    image = Shown(coverage);
    EXPECT_THAT(ProbeWorld(*image, {0.25f, 0.25f}), NearColor(Rgb(255, 255, 255)));
    EXPECT_THAT(ProbeWorld(*image, {-0.25f, 0.25f}), NearColor(Rgb(128, 0, 0)));
    EXPECT_THAT(ProbeWorld(*image, {-0.25f, -0.25f}), NearColor(Rgb(255, 255, 255)));

    // Two regions before a draw both arrive; a whole Apply after them too.
    coverage->MutablePixels()[0] = 0;
    coverage->ApplyRegion(0, 0, 1, 1);
    coverage->MutablePixels()[2] = 255;
    coverage->ApplyRegion(0, 1, 1, 1);
    image = Shown(coverage);
    EXPECT_THAT(ProbeWorld(*image, {-0.25f, -0.25f}), NearColor(Rgb(128, 0, 0)));
    EXPECT_THAT(ProbeWorld(*image, {-0.25f, 0.25f}), NearColor(Rgb(255, 255, 255)));
    coverage->MutablePixels()[1] = 255;
    coverage->Apply();
    coverage->MutablePixels()[3] = 0;
    coverage->ApplyRegion(1, 1, 1, 1);
    image = Shown(coverage);
    EXPECT_THAT(ProbeWorld(*image, {0.25f, -0.25f}), NearColor(Rgb(255, 255, 255)));
    EXPECT_THAT(ProbeWorld(*image, {0.25f, 0.25f}), NearColor(Rgb(128, 0, 0)));
}

TEST_F(TextureMemory, AtlasesPackedInMemoryLetGoOfTheirPixelsOnceDrawnAndPackThemAgainTheSame) {
    std::string error;
    auto figure = engine::SkeletonData::Load("characters/wick/wick.json", error);
    ASSERT_TRUE(figure) << error;
    const std::shared_ptr<Texture> page = figure->PageFor(40.0f).texture;
    const std::vector<uint8_t> packed = page->Pixels();

    engine::Object& object = run.GetWorld().CreateObject("map");
    object.SetLocalPosition({-2, 2, 0});
    auto& map = object.AddComponent<engine::TileMap>();
    map.SetRows({"#.", ".#"});
    map.SetPalette('#', Sprite::Load("art/sandbox/ghost.svg"));
    map.SetPalette('.', Sprite::White());
    auto image = Capture();
    ASSERT_TRUE(map.Atlas());
    EXPECT_TRUE(map.Atlas()->PixelsReleased());
    EXPECT_THAT(ProbeWorld(*image, map.CellCenter(1, 0)), NearColor(Rgb(255, 255, 255)));
    // 16 pixels a cell with a pixel of border, '#' first: the white square is copied again into the second slot.
    EXPECT_EQ(map.Atlas()->GetPixel(19 + 8, 1 + 8), Color(1, 1, 1, 1));
    EXPECT_EQ(map.Atlas()->GetPixel(5, 30), Color(0, 0, 0, 0));  // no slot there

    Shown(page);
    EXPECT_TRUE(page->PixelsReleased());
    EXPECT_EQ(page->Pixels(), packed);
    EXPECT_THAT(packed, ::testing::Contains(::testing::Ne(0)));
}

TEST_F(TextureMemory, PicturesNothingHoldsGoAtTheSecondReleaseAndSceneLoadsReleaseAfterTheirFrame) {
    std::shared_ptr<Sprite> kept = Sprite::Load("art/sandbox/stick_knob.svg");
    const std::weak_ptr<Sprite> dropped = Sprite::Load("art/sandbox/stick_base.svg");
    EXPECT_EQ(Sprite::ReleaseUnused(), 0u);  // unused once: it might be the next screen's
    EXPECT_EQ(Sprite::Load("art/sandbox/stick_knob.svg"), kept);
    EXPECT_EQ(Sprite::ReleaseUnused(), 1u);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(Sprite::ReleaseUnused(), 0u);

    // Taken again between two releases, a picture stays.
    const std::shared_ptr<Sprite> again = Sprite::Load("art/sandbox/stick_base.svg");
    EXPECT_EQ(Sprite::ReleaseUnused(), 0u);
    Sprite::Load("art/sandbox/ghost.svg");
    kept.reset();
    EXPECT_EQ(Sprite::ReleaseUnused(), 0u);

    // A scene load releases at the end of its frame, and only what neither it nor anyone else took.
    run.Scenes().SetBuilder([](engine::World&, const std::string&) { return engine::SceneContent{}; });
    run.Scenes().Load("Next", engine::LoadMode::Single);
    run.Frame(1.0 / 60);
    EXPECT_EQ(Sprite::ReleaseUnused(), 0u) << "the frame's own release took the knob and the ghost";
    EXPECT_EQ(Sprite::Load("art/sandbox/stick_base.svg"), again);

    // A picture in use keeps the sizes it is drawn at, and lets go of those it was not drawn at since the last time.
    engine::Rect uv;
    const uint64_t small = again->TextureFor(40.0f, uv).Id();
    const uint64_t large = again->TextureFor(80.0f, uv).Id();
    EXPECT_NE(small, large);
    Sprite::ReleaseUnused();
    EXPECT_EQ(again->TextureFor(80.0f, uv).Id(), large);
    Sprite::ReleaseUnused();
    EXPECT_EQ(again->TextureFor(80.0f, uv).Id(), large);
    EXPECT_NE(again->TextureFor(40.0f, uv).Id(), small);  // made again
}

TEST_F(TextureMemory, APictureOfOneColourIsKeptAsAFewTexelsAtAnySize) {
    engine::Rect uv;
    Texture& plain = Sprite::Load("art/level/blank.svg")->TextureFor(900.0f, uv);
    EXPECT_EQ(glm::ivec2(plain.Width(), plain.Height()), glm::ivec2(4, 4));
    EXPECT_EQ(plain.GetPixel(3, 3), Color(1, 1, 1, 1));
    Texture& art = Sprite::Load("art/sandbox/ghost.svg")->TextureFor(200.0f, uv);
    EXPECT_GT(std::max(art.Width(), art.Height()), 190);
}

TEST_F(TextureMemory, PicturesMadeTogetherAreTheOnesLaterDrawnAndTheSameAsMadeAlone) {
    const std::vector<std::shared_ptr<Sprite>> sprites = {
        Sprite::Load("art/sandbox/ghost.svg"), Sprite::Load("art/sandbox/wall.svg"),
        Sprite::Load("art/level/clock_panel.svg"), Sprite::Load("art/level/blank.svg")};
    std::vector<Sprite*> asked;
    for (const auto& sprite : sprites)
        asked.push_back(sprite.get());
    asked.push_back(sprites[0].get());  // twice, and a hole: both are passed over
    asked.push_back(nullptr);
    ASSERT_NE(std::getenv("NL_ASSETS"), nullptr);
    Sprite::Prepare(asked, 150.0f);
    const uint64_t madeAfter = Texture(1, 1).Id();  // ids rise: a raster made on drawing would be newer

    engine::Rect uv;
    for (const auto& sprite : sprites) {
        Texture& made = sprite->TextureFor(150.0f, uv);
        const uint64_t id = made.Id();
        EXPECT_LT(id, madeAfter) << sprite->Name();
        Sprite::Prepare({sprite.get()}, 150.0f);
        EXPECT_EQ(sprite->TextureFor(150.0f, uv).Id(), id) << sprite->Name();  // kept, not made again
        if (made.Width() * made.Height() <= 16) continue;                      // a plain picture, checked above
        std::string error;
        const std::string file = std::string(std::getenv("NL_ASSETS")) + "/" + sprite->Name();
        auto alone = Texture::FromSvg(file, made.Width(), made.Height(), error);
        ASSERT_TRUE(alone) << error;
        EXPECT_EQ(made.Pixels(), alone->Pixels()) << sprite->Name();
    }
}

}  // namespace

namespace {

TEST(SvgSize, EveryPictureSaysTheSizeItIsDrawnAtOnItsOwn) {
    const char* assets = std::getenv("NL_ASSETS");
    ASSERT_NE(assets, nullptr);
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        if (entry.path().extension() != ".svg") continue;
        int width = 0, height = 0;
        ASSERT_TRUE(Texture::SvgSize(entry.path().string(), width, height)) << entry.path();
        std::string error;
        auto drawn = Texture::FromSvg(entry.path().string(), 0, 0, error);
        ASSERT_TRUE(drawn) << entry.path() << ": " << error;
        EXPECT_EQ(glm::ivec2(width, height), glm::ivec2(drawn->Width(), drawn->Height())) << entry.path();
        ++checked;
    }
    EXPECT_GT(checked, 100);

    // What it cannot read plainly, it leaves to the rasteriser.
    const auto odd = std::filesystem::temp_directory_path() / "svg_size_odd.svg";
    const struct {
        const char* text;
        bool read;
    } files[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="3" width="12px" height='7'></svg>)", true},
        {R"(<svg width="2cm" height="3cm"></svg>)", false},
        {R"(<svg viewBox="0 0 4 4"></svg>)", false},
        {"not a picture", false},
    };
    for (const auto& f : files) {
        std::ofstream(odd) << f.text;
        int width = 0, height = 0;
        EXPECT_EQ(Texture::SvgSize(odd.string(), width, height), f.read) << f.text;
        if (f.read) EXPECT_EQ(glm::ivec2(width, height), glm::ivec2(12, 7));
    }
    std::filesystem::remove(odd);
    int width = 0, height = 0;
    EXPECT_FALSE(Texture::SvgSize(odd.string(), width, height));  // no such file
}

}  // namespace
