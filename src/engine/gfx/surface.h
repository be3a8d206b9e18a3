#pragma once

#include <glm/glm.hpp>

namespace engine {

/// Where the renderer draws each frame: the window's back buffer. The renderer never sees SDL.
class Surface {
public:
    virtual ~Surface() = default;
    /// Drawable size in pixels.
    virtual glm::ivec2 PixelSize() const = 0;
    /// Makes the surface's GL context current on this thread.
    virtual void MakeCurrent() = 0;
    /// Shows the drawn frame.
    virtual void Present() = 0;
};

}  // namespace engine
