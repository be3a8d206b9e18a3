#pragma once

// Engine-internal: the one place the renderer's sources learn about the GL context. Never include from a public
// header (it pulls in GL).

#include <epoxy/gl.h>

#include <cstdint>
#include <string>

namespace engine::gl {

/// Which graphics context GL names belong to: 0 while there is none. A name made under another generation belongs to
/// a context that is gone; it is neither used nor deleted.
uint32_t Generation();
/// A context was made current (a window's) or is being destroyed. The window calls these.
void ContextCreated();
void ContextLost();
/// Makes a context current: the renderer's surface if it has one, else an offscreen one made on first need.
/// False (with one error line logged) when OpenGL ES 3 is not available.
bool Ensure();
/// Checks that the current context is OpenGL ES 3 or newer; `error` says what there is instead.
bool CheckVersion(std::string& error);

/// Compiles and links a program; 0 with `error` set.
unsigned BuildProgram(const std::string& vertex, const std::string& fragment, std::string& error);

}  // namespace engine::gl
