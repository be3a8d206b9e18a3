/*
 * Tracks which OpenGL ES context is current and builds shader programs in it. Ensure takes the
 * renderer's surface when there is one and otherwise the shared offscreen window. ContextCreated
 * gives a context a fresh number and ContextLost sets the number to 0, so code that stored it
 * beside a GL name can compare it with Generation before using that name. The state is plain
 * globals without a lock.
 */
#include "engine/gfx/gl/device.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/surface.h"

namespace engine::gl {
namespace {

uint32_t g_generation = 0;
// Starts at 1 because 0 means no context, and only counts up, so a later context does not get an
// earlier one's number.
uint32_t g_nextGeneration = 1;

// The context headless runs draw with, made on the first capture and kept for the process: tests make many runs.
struct Offscreen {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    uint32_t generation = 0;
    bool failed = false;
};
Offscreen g_offscreen;

bool MakeOffscreen() {
    if (g_offscreen.failed) return false;
    if (g_offscreen.context) {
        SDL_GL_MakeCurrent(g_offscreen.window, g_offscreen.context);
        // Brings back the number this context got when it was made, as a window's context may have
        // changed it since; names made here then match again.
        g_generation = g_offscreen.generation;
        return true;
    }
    // Set before the attempt and cleared at the end: each early return below leaves it set, so
    // later calls give up at once without logging again.
    g_offscreen.failed = true;
    // No display is needed to draw offscreen; an explicit SDL_VIDEODRIVER still wins over this default.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Cannot draw: no video ({})", SDL_GetError());
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    g_offscreen.window = SDL_CreateWindow("offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (g_offscreen.window) g_offscreen.context = SDL_GL_CreateContext(g_offscreen.window);
    if (!g_offscreen.context) {
        Log::Error("Cannot draw: no OpenGL ES 3 context ({})", SDL_GetError());
        return false;
    }
    std::string error;
    if (!CheckVersion(error)) {
        Log::Error("Cannot draw: {}", error);
        return false;
    }
    g_offscreen.failed = false;
    ContextCreated();
    g_offscreen.generation = g_generation;
    return true;
}

unsigned Compile(GLenum kind, const std::string& source, std::string& error) {
    const unsigned shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

uint32_t Generation() {
    return g_generation;
}

void ContextCreated() {
    g_generation = g_nextGeneration++;
}

void ContextLost() {
    g_generation = 0;
}

bool Ensure() {
    Run* run = Run::TryCurrent();
    Surface* surface = run ? Renderer::Current().GetSurface() : nullptr;
    if (surface) {
        surface->MakeCurrent();
        return g_generation != 0;
    }
    return MakeOffscreen();
}

bool CheckVersion(std::string& error) {
    // epoxy gives the version as ten times major plus minor: ES 3.0 is 30, ES 2.0 is 20. Desktop
    // GL is refused whatever its number.
    if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        error = fmt::format("OpenGL ES 3 is needed, found {}", version ? version : "no GL");
        return false;
    }
    return true;
}

unsigned BuildProgram(const std::string& vertex, const std::string& fragment, std::string& error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Bindings take effect at linking, so they precede it. Fixed locations let one vertex layout
    // serve every program built here.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_uv");
    glBindAttribLocation(program, 2, "a_color");
    glLinkProgram(program);
    // An attached shader is only marked here; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace engine::gl
