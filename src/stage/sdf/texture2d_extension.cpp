/*
 * Saves a texture as a 12-byte header (format, width, height) followed by its raw pixels, and
 * loads it back. Saving picks a writer from the requested format, while reading picks a reader
 * from the number at the start of the stream. Both readers fetch and check all the data through
 * ReadPixels before they resize and fill the texture. Put and Take handle the byte order for both
 * directions, so the layout must be changed in a writer and its reader together.
 */
#include "stage/sdf/texture2d_extension.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/color.h"
#include "engine/gfx/texture.h"

namespace game {
namespace {

// The file is little-endian whatever the machine.
template <class T>
void Put(std::ostream& out, T value) {
    // The value's bit pattern is copied unchanged, so a float is stored without rounding.
    auto bits = std::bit_cast<std::array<unsigned char, sizeof(T)>>(value);
    if constexpr (std::endian::native == std::endian::big) std::reverse(bits.begin(), bits.end());
    out.write(reinterpret_cast<const char*>(bits.data()), sizeof(T));
}

template <class T>
T Take(const unsigned char* bytes) {
    std::array<unsigned char, sizeof(T)> bits;
    // Copied rather than read through a cast pointer, since the bytes need not be aligned for T.
    std::memcpy(bits.data(), bytes, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bits.begin(), bits.end());
    return std::bit_cast<T>(bits);
}

int32_t ReadInt(std::istream& in) {
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), 4))
        throw std::runtime_error("the texture file ends inside its header");
    return Take<int32_t>(bytes);
}

struct RawPixels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<unsigned char> bytes;
};

// Reads the size and the pixel bytes; the whole read happens before the texture is touched.
RawPixels ReadPixels(std::istream& in, int channelBytes) {
    // Width comes first in the file, and the two initialisers run from left to right, so their
    // order here matters.
    const int32_t width = ReadInt(in), height = ReadInt(in);
    if (width <= 0 || height <= 0)
        throw std::runtime_error("the texture file has a size of " + std::to_string(width) + " x " +
                                 std::to_string(height));
    // At most what a 32-bit count can hold; the pixel count is compared first so the byte count cannot wrap.
    const uint64_t pixelBytes = 4u * static_cast<uint64_t>(channelBytes);
    // Two positive 32-bit sizes multiply to less than 2^62, so the product fits in 64 bits.
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    // With 4-byte channels a pixel takes 16 bytes and the limit is 134217727 pixels: 11585 x 11585
    // passes, 11586 x 11586 is refused.
    if (pixels > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) / pixelBytes)
        throw std::runtime_error("the texture file's size of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " is too large");
    const uint64_t bytes = pixels * pixelBytes;
    // Grown as the bytes arrive, so a file that claims more than it holds allocates no more than it holds.
    std::vector<unsigned char> data;
    constexpr size_t kChunk = 1 << 16;
    while (data.size() < bytes) {
        // The last chunk is cut to what remains: 100 x 100 float pixels need 160000 bytes, read as
        // 65536, 65536 and 28928.
        const size_t want = std::min<uint64_t>(kChunk, bytes - data.size());
        const size_t at = data.size();
        data.resize(at + want);
        in.read(reinterpret_cast<char*>(data.data() + at), static_cast<std::streamsize>(want));
        // A short read is an error even when some bytes arrived, so the callers never see a partly
        // filled buffer.
        if (static_cast<size_t>(in.gcount()) != want)
            throw std::runtime_error("the texture file holds fewer pixels than its size of " + std::to_string(width) +
                                     " x " + std::to_string(height) + " needs");
    }
    return {width, height, std::move(data)};
}

// Truncates towards zero: 1.0 gives 65535, 0.5 gives 32767, 1.5 gives 98302 and is kept as 32766.
uint16_t Quantise(float channel) {
    // The whole part of channel x 65535, of which the file keeps the low 16 bits (so 1.5 wraps round).
    const float scaled = channel * 65535.0f;
    // Converting a NaN, an infinity or a value outside the 64-bit range to an integer is
    // undefined, so those become 0; the bound lies just under 2^63, about 9.22e18.
    const int64_t whole = std::isfinite(scaled) && std::abs(scaled) < 9.0e18f ? static_cast<int64_t>(scaled) : 0;
    // Going through an unsigned type makes negatives wrap predictably: -0.5 becomes -32767 and is
    // stored as 32769.
    return static_cast<uint16_t>(static_cast<uint64_t>(whole) & 0xFFFFu);
}

}  // namespace

void Texture2DExtension::SaveUncompressed(const engine::Texture& texture, std::ostream& stream, DataFormat format) {
    switch (format) {
        case DataFormat::ARGBUShort:
            SaveARGBUShortUncompressed(texture, stream);
            break;
        case DataFormat::ARGBFloat:
            SaveARGBFloatUncompressed(texture, stream);
            break;
        case DataFormat::NONE:
            break;
    }
    // Pushes buffered bytes out now, so that a late write error shows in the stream state the file
    // overload checks next.
    stream.flush();
}

void Texture2DExtension::SaveUncompressed(const engine::Texture& texture, const std::string& fileName,
                                          DataFormat format) {
    // The file is emptied on opening, before the format is looked at, so NONE leaves an empty file
    // behind.
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot write " + fileName);
    SaveUncompressed(texture, file, format);
    // Single writes are not checked; a failed one marks the stream, and the mark lasts until this
    // test.
    if (!file) throw std::runtime_error("writing " + fileName + " failed");
}

void Texture2DExtension::ReadUncompressed(engine::Texture& texture, std::istream& stream) {
    // Takes the first four bytes, so the readers below start at the width. A stream too short for
    // them throws.
    switch (static_cast<DataFormat>(ReadInt(stream))) {
        case DataFormat::ARGBFloat:
            ReadARGBFloatUncompressed(texture, stream);
            break;
        case DataFormat::ARGBUShort:
            ReadARGBUShortUncompressed(texture, stream);
            break;
        default:
            break;  // not a format of ours: the texture stays as it was
    }
}

void Texture2DExtension::ReadUncompressed(engine::Texture& texture, const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + fileName);
    ReadUncompressed(texture, file);
}

// Writes 16 bytes a pixel after the header, so a 2 x 2 texture takes 12 + 4 x 16 = 76 bytes.
void Texture2DExtension::SaveARGBFloatUncompressed(const engine::Texture& texture, std::ostream& stream) {
    Put<uint32_t>(stream, static_cast<uint32_t>(DataFormat::ARGBFloat));
    Put<int32_t>(stream, texture.Width());
    Put<int32_t>(stream, texture.Height());
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x) {
            const engine::Color c = texture.GetPixel(x, y);
            for (float channel : {c.a, c.r, c.g, c.b})
                Put<float>(stream, channel);
        }
}

// Half the size of the float form at 8 bytes a pixel, at the cost of precision and of values
// outside 0..1.
void Texture2DExtension::SaveARGBUShortUncompressed(const engine::Texture& texture, std::ostream& stream) {
    Put<uint32_t>(stream, static_cast<uint32_t>(DataFormat::ARGBUShort));
    Put<int32_t>(stream, texture.Width());
    Put<int32_t>(stream, texture.Height());
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x) {
            const engine::Color c = texture.GetPixel(x, y);
            for (float channel : {c.a, c.r, c.g, c.b})
                Put<uint16_t>(stream, Quantise(channel));
        }
}

void Texture2DExtension::ReadARGBFloatUncompressed(engine::Texture& texture, std::istream& stream) {
    const RawPixels raw = ReadPixels(stream, 4);
    texture.Resize(raw.width, raw.height);
    const unsigned char* at = raw.bytes.data();
    // Alpha is stored first but passed last, hence the offsets 4, 8, 12 and then 0.
    for (int y = 0; y < raw.height; ++y)
        for (int x = 0; x < raw.width; ++x, at += 16)
            texture.SetPixel(x, y, {Take<float>(at + 4), Take<float>(at + 8), Take<float>(at + 12), Take<float>(at)});
    texture.Apply();
}

void Texture2DExtension::ReadARGBUShortUncompressed(engine::Texture& texture, std::istream& stream) {
    // Two bytes a channel, which must match the step of 8 and the offsets used below.
    const RawPixels raw = ReadPixels(stream, 2);
    texture.Resize(raw.width, raw.height);
    const unsigned char* at = raw.bytes.data();
    // 65535 comes back as exactly 1, and 32767 as just under 0.5.
    auto channel = [](const unsigned char* bytes) { return static_cast<float>(Take<uint16_t>(bytes)) / 65535.0f; };
    for (int y = 0; y < raw.height; ++y)
        for (int x = 0; x < raw.width; ++x, at += 8)
            texture.SetPixel(x, y, {channel(at + 2), channel(at + 4), channel(at + 6), channel(at)});
    texture.Apply();
}

}  // namespace game
