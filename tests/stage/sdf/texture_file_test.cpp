/*
 * Checks the raw texture file: textures are saved to a string stream, and the bytes are either
 * compared as hex or fed back to the reader. A file is a 12-byte header of three little-endian
 * 32-bit integers (format, width, height), then the pixels with alpha first. The refusal cases
 * build their headers by hand, so the reader can be given impossible sizes and cut-off data.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/gfx/texture.h"
#include "stage/sdf/texture2d_extension.h"

namespace {

using engine::Color;
using engine::Texture;
using engine::TextureFormat;
using Format = game::Texture2DExtension::DataFormat;

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    // The bytes are taken as unsigned: as a signed char, 0xFF would be -1 and the shift would
    // index before the start of the digits.
    for (unsigned char b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

std::string Saved(const Texture& texture, Format format) {
    std::ostringstream out;
    game::Texture2DExtension::SaveUncompressed(texture, out, format);
    return out.str();
}

// Packs each number lowest byte first. A negative size goes in as its two's complement, so -1
// becomes FF FF FF FF.
std::string Header(int32_t format, int32_t width, int32_t height) {
    std::string bytes(12, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<size_t>(i)] = static_cast<char>((format >> (8 * i)) & 0xFF);
        bytes[4 + static_cast<size_t>(i)] = static_cast<char>((width >> (8 * i)) & 0xFF);
        bytes[8 + static_cast<size_t>(i)] = static_cast<char>((height >> (8 * i)) & 0xFF);
    }
    return bytes;
}

TEST(RawTextureFile, WritesShortChannelsInAlphaRedGreenBlueOrder) {
    // 0.5 x 65535 = 32767.5 is cut to 0x7FFF and stored as FF7F, after alpha's FFFF.
    const Texture pixel(1, 1, TextureFormat::RgbaFloat, {0.5f, 0.0f, 1.0f, 1.0f});
    EXPECT_EQ(Hex(Saved(pixel, Format::ARGBUShort)), "020000000100000001000000FFFFFF7F0000FFFF");
    // NONE writes nothing, not even the header.
    EXPECT_EQ(Saved(pixel, Format::NONE), "");
    EXPECT_EQ(Saved(pixel, Format::ARGBFloat).size(), 12u + 16u);
}

TEST(RawTextureFile, ReadsBackWhatItWrote) {
    Texture source(2, 1, TextureFormat::RgbaFloat);
    // Blue and alpha lie outside 0 to 1 here: the float file must keep them exactly, and the short
    // checks below leave them out.
    source.SetPixel(0, 0, {0.5f, 1.0f, -7.25f, 99999.0f});
    source.SetPixel(1, 0, {0.0f, 0.25f, 1.0f, 0.5f});

    // Starts at 1 x 1, so a width of 2 afterwards shows that the reader took the size from the
    // header.
    Texture floats(1, 1, TextureFormat::RgbaFloat);
    std::istringstream exact(Saved(source, Format::ARGBFloat));
    game::Texture2DExtension::ReadUncompressed(floats, exact);
    ASSERT_EQ(floats.Width(), 2);
    EXPECT_EQ(floats.GetPixel(0, 0), source.GetPixel(0, 0));
    EXPECT_EQ(floats.GetPixel(1, 0), source.GetPixel(1, 0));

    Texture shorts(1, 1, TextureFormat::RgbaFloat);
    std::istringstream quantised(Saved(source, Format::ARGBUShort));
    game::Texture2DExtension::ReadUncompressed(shorts, quantised);
    EXPECT_EQ(shorts.GetPixel(1, 0).g, 16383.0f / 65535.0f);  // 16383.75 truncates
    EXPECT_EQ(shorts.GetPixel(0, 0).r, 32767.0f / 65535.0f);  // 0.5 truncates to 32767
    EXPECT_EQ(shorts.GetPixel(0, 0).g, 1.0f);                 // 65535
    EXPECT_EQ(shorts.GetPixel(1, 0).b, 1.0f);
    EXPECT_EQ(shorts.Format(), TextureFormat::RgbaFloat);  // the texture keeps its own format
}

TEST(RawTextureFile, RefusesSizesItCannotHoldAndLeavesTheTextureAsItWas) {
    // Format 2 takes 8 bytes a pixel, so 2 x 2 needs 32 bytes and this holds 31.
    const std::string fewBytes = Header(2, 2, 2) + std::string(8 * 4 - 1, '\x11');
    // 65536 x 65536 is 2^32 pixels, which a 32-bit product would wrap to 0. The last row passes
    // its length, 5, because a string made from the literal alone would stop at the first zero
    // byte.
    const struct {
        const char* what;
        std::string bytes;
    } bad[] = {
        {"negative width", Header(2, -1, 4) + std::string(64, '\0')},
        {"negative height", Header(1, 3, -2) + std::string(64, '\0')},
        {"zero size", Header(1, 0, 5)},
        {"overflowing size", Header(1, 0x7FFFFFFF, 0x7FFFFFFF) + std::string(64, '\0')},
        {"too large", Header(2, 65536, 65536)},
        {"one byte short", fewBytes},
        {"no header", std::string("\x01\x00\x00\x00\x02", 5)},
    };
    for (const auto& b : bad) {
        Texture texture(3, 1, TextureFormat::RgbaFloat, {0.1f, 0.2f, 0.3f, 0.4f});
        std::istringstream in(b.bytes);
        EXPECT_THROW(game::Texture2DExtension::ReadUncompressed(texture, in), std::runtime_error) << b.what;
        EXPECT_EQ(texture.Width(), 3) << b.what;
        EXPECT_EQ(texture.Height(), 1) << b.what;
        EXPECT_EQ(texture.GetPixel(2, 0), Color(0.1f, 0.2f, 0.3f, 0.4f)) << b.what;
    }
    // A format it does not know reads nothing more.
    Texture texture(3, 1);
    std::istringstream other(Header(7, 1, 1) + std::string(16, '\0'));
    game::Texture2DExtension::ReadUncompressed(texture, other);
    EXPECT_EQ(texture.Width(), 3);
}

TEST(RawTextureFile, ShortChannelsWrapAtTheFileFormatsWidth) {
    const Texture over(1, 1, TextureFormat::RgbaFloat, {1.5f, -0.5f, 0.0f, 1.0f});
    const std::string bytes = Saved(over, Format::ARGBUShort);
    // 1.5 x 65535 = 98302.5: its whole part's low 16 bits are 32766; -32767 keeps 0x8001.
    EXPECT_EQ(Hex(bytes.substr(12)), "FFFFFE7F01800000");
}

}  // namespace
