#pragma once

#include <string>

namespace engine {

/// What the graphics device says of itself, for analytics. Empty texts when no context can be made.
struct GraphicsInfo {
    std::string deviceName;        // the renderer string: "llvmpipe (LLVM 15.0.6, 256 bits)"
    std::string vendor;            // "Mesa"
    std::string api;               // "OpenGL ES 3.2 Mesa 22.3.6"
    bool supportsCompute = false;  // OpenGL ES 3.1 or newer
    int memoryMegabytes = 0;       // graphics memory; OpenGL ES has no query for it, so 0 here
};

/// Makes a context current when needed (the window's, else an offscreen one). Main thread.
GraphicsInfo ReadGraphicsInfo();

}  // namespace engine
