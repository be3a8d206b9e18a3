/*
 * Reads the driver's description strings once a context is current, and returns the defaults when
 * none can be had.
 */
#include "engine/gfx/graphics_info.h"

#include "engine/gfx/gl/device.h"

namespace engine {
namespace {

std::string GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null on an error, and a std::string must not be built from null.
    return text ? std::string(text) : std::string();
}

}  // namespace

GraphicsInfo ReadGraphicsInfo() {
    GraphicsInfo info;
    if (!gl::Ensure()) return info;
    info.deviceName = GlText(GL_RENDERER);
    info.vendor = GlText(GL_VENDOR);
    info.api = GlText(GL_VERSION);
    info.supportsCompute = !epoxy_is_desktop_gl() && epoxy_gl_version() >= 31;
    return info;
}

}  // namespace engine
