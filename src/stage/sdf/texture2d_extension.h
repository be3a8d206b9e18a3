#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace engine {
class Texture;
}

namespace game {

/// A raw, uncompressed texture file: little-endian format (1 float, 2 16-bit), width and height as 32-bit ints,
/// then every pixel bottom row first as its channels A, R, G, B (32-bit floats, or channel x 65535 truncated to its
/// low 16 bits, read back as stored / 65535). Nothing in the game uses it; it keeps float pictures exactly.
class Texture2DExtension {
public:
    enum class DataFormat : int32_t { NONE = 0, ARGBFloat = 1, ARGBUShort = 2 };

    /// Writes the file (NONE writes nothing).
    static void SaveUncompressed(const engine::Texture& texture, std::ostream& stream, DataFormat format);
    /// Creates or truncates the file; throws std::runtime_error when it cannot be written.
    static void SaveUncompressed(const engine::Texture& texture, const std::string& fileName, DataFormat format);
    /// Resizes `texture` (keeping its pixel format) to the file's size and fills it. A file of another format is
    /// left unread. A negative, empty or too large size, or fewer pixel bytes than it needs, throws
    /// std::runtime_error and leaves the texture as it was.
    static void ReadUncompressed(engine::Texture& texture, std::istream& stream);
    static void ReadUncompressed(engine::Texture& texture, const std::string& fileName);

private:
    static void SaveARGBFloatUncompressed(const engine::Texture& texture, std::ostream& stream);
    static void ReadARGBFloatUncompressed(engine::Texture& texture, std::istream& stream);
    static void SaveARGBUShortUncompressed(const engine::Texture& texture, std::ostream& stream);
    static void ReadARGBUShortUncompressed(engine::Texture& texture, std::istream& stream);
};

}  // namespace game
