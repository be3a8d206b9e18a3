// The raw, uncompressed texture file of the distance-field tools.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "engine/gfx/texture.h"
#include "stage/sdf/texture2d_extension.h"

using game::Texture2DExtension;

// Feeds the same bytes to the texture reader twice, once for a float texture and once for an 8-bit
// one, and aborts when a check fails. A std::runtime_error counts as a proper refusal and moves on
// to the next format; any other exception escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const auto format : {engine::TextureFormat::RgbaFloat, engine::TextureFormat::Rgba8}) {
        // Width and height differ, so the check after a refusal also catches a swap to 3 x 2.
        engine::Texture texture(2, 3, format);
        std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
        try {
            Texture2DExtension::ReadUncompressed(texture, in);
        } catch (const std::runtime_error&) {
            // A refused file leaves the texture as it was.
            if (texture.Width() != 2 || texture.Height() != 3) {
                std::fprintf(stderr, "a refused texture file resized the texture to %d x %d\n", texture.Width(),
                             texture.Height());
                std::abort();
            }
            continue;
        }
        // A float file that read is written back byte for byte.
        if (format == engine::TextureFormat::RgbaFloat && size >= 4 && data[0] == 1 && data[1] == 0 && data[2] == 0 &&
            data[3] == 0) {
            std::ostringstream out;
            Texture2DExtension::SaveUncompressed(texture, out, Texture2DExtension::DataFormat::ARGBFloat);
            const std::string written = out.str();
            // Input left over after the image is tolerated: with 40 bytes in and 24 out, only the
            // first 24 are compared. The size test must come first, or the view could reach past
            // the end of data.
            if (written.size() > size ||
                std::string_view(reinterpret_cast<const char*>(data), written.size()) != written) {
                std::fprintf(stderr, "a float texture file of %d x %d does not write back as it read\n",
                             texture.Width(), texture.Height());
                std::abort();
            }
        }
    }
    return 0;
}
