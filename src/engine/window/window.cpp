/*
 * Opens an SDL window with an OpenGL ES 3 context, feeds its events to the input and the run, and
 * paces the frame loop. Open builds everything in order, undoing the window and context when a
 * later step fails, and registers the result with the current run if there is one. Pump then
 * drains the event queue, scaling pointer positions from points to pixels, while MakeCurrent and
 * Present serve drawing. The destructor unregisters first and releases the context before the
 * window. FramePacer stands apart and works only from the clock and what the caller says about the
 * swap.
 */
#include "engine/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/gfx/gl/device.h"
#include "engine/gfx/renderer.h"

namespace engine {

// Raw SDL handles with no destructor of their own: Open frees them on its failure paths, and after
// that ~Window does. The run is not owned and stays null when none was current at opening.
struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Run* run = nullptr;
};

namespace {

// Letters and digits are mapped by offset, so Key must keep A to Z and Num0 to Num9 contiguous and
// in order: SDLK_c is Key::A + 2. Left and right modifiers share one key, as do both Enter keys;
// anything else unlisted is Unknown, which Pump ignores.
Key KeyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    switch (code) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Key::Control;
        case SDLK_LALT:
        case SDLK_RALT:
            return Key::Alt;
        default:
            return Key::Unknown;
    }
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // No display: draw offscreen rather than not at all.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = fmt::format("Cannot open a window: {}", SDL_GetError());
            return nullptr;
        }
    }
    // Fit the desktop, keeping the portrait shape.
    int width = options.width, height = options.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        // The 40 points taken from the height leave room for the window's frame. A 540 by 960
        // window on a usable height of 760 gets 720 / 960 = 0.75 and becomes 405 by 720. The 1.0
        // in the list means the window is never enlarged.
        const float fit = std::min({1.0f, static_cast<float>(usable.h - 40) / static_cast<float>(height),
                                    static_cast<float>(usable.w) / static_cast<float>(width)});
        // A tiny or negative factor, from a usable area barely higher than the margin, is ignored
        // and the wished size kept.
        if (fit > 0.1f && fit < 1.0f) {
            width = static_cast<int>(static_cast<float>(width) * fit);
            height = static_cast<int>(static_cast<float>(height) * fit);
        }
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    auto state = std::make_unique<State>();
    state->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!state->window) {
        error = fmt::format("Cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    state->context = SDL_GL_CreateContext(state->window);
    if (!state->context) {
        error = fmt::format("OpenGL ES 3 is not available: {}", SDL_GetError());
        // State would not destroy the window on its own, so each failure from here on does it by
        // hand.
        SDL_DestroyWindow(state->window);
        return nullptr;
    }
    // Queries the context that SDL_GL_CreateContext has just made current, so it can't run
    // earlier.
    if (!gl::CheckVersion(error)) {
        SDL_GL_DeleteContext(state->context);
        SDL_DestroyWindow(state->window);
        return nullptr;
    }
    gl::ContextCreated();
    auto window = std::unique_ptr<Window>(new Window(std::move(state)));
    // The swap interval belongs to the current context. A driver may refuse it, so _vsync records
    // what was granted rather than what was asked; callers rely on it to know whether the swap
    // waits.
    window->_vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!window->_vsync) SDL_GL_SetSwapInterval(0);
    // Without a current run the window still opens, but Pump then has to be called by its owner
    // and run events are dropped.
    if (Run* run = Run::TryCurrent()) {
        window->_state->run = run;
        run->GetInput().AddSource(window.get());
        Renderer::Current().SetSurface(window.get());
    }
    return window;
}

Window::Window(std::unique_ptr<State> state) : _state(std::move(state)) {}

Window::~Window() {
    // Compares the stored pointer with the current run before following it, as that run may have
    // ended before the window.
    if (_state->run && Run::TryCurrent() == _state->run) {
        _state->run->GetInput().RemoveSource(this);
        // Another surface may have taken over since; only this window's own registration is
        // cleared.
        if (Renderer::Current().GetSurface() == this) Renderer::Current().SetSurface(nullptr);
    }
    // The context is made current so that it is this one being torn down, even if another was in
    // use.
    SDL_GL_MakeCurrent(_state->window, _state->context);
    SDL_GL_DeleteContext(_state->context);
    gl::ContextLost();
    SDL_DestroyWindow(_state->window);
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(_state->window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::PixelSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(_state->window, &size.x, &size.y);
    return size;
}

float Window::PixelScale() const {
    const glm::ivec2 points = Size();
    // 1080 drawable pixels across 540 points give 2. A width of zero gives 1, so callers never
    // divide by zero or scale input away.
    return points.x > 0 ? static_cast<float>(PixelSize().x) / static_cast<float>(points.x) : 1.0f;
}

float Window::Dpi() const {
    // SDL reports the display's density in its own pixels; the drawable may have more of them than points.
    float diagonal = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(_state->window);
    // SDL returns a negative index or a nonzero result when it can't tell. The fallback then gives
    // 192 at a pixel scale of 2.
    if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 && diagonal > 0.0f)
        return diagonal;
    return 96.0f * PixelScale();
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(_state->window, _state->context);
}

void Window::Present() {
    SDL_GL_SwapWindow(_state->window);
}

void Window::Pump(Input& input) {
    Run* run = _state->run;
    // SDL reports the mouse in points while input works in pixels: at scale 2, a press at (270,
    // 480) arrives as (540, 960). Read once for the whole batch of events.
    const float scale = PixelScale();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                if (run) run->Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        if (run) run->SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        if (run) run->SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (run) run->SetFocused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Lets go of everything held, so no key or pointer stays pressed while the
                        // window is in the background.
                        input.ReleaseAll();
                        if (run) run->SetFocused(false);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        if (run) run->Quit();
                        break;
                    default:
                        break;
                }
                break;
            // Touches arrive as mouse events too (SDL's default), so the first finger is the pointer.
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT)
                    input.PressPointer(glm::vec2(event.button.x, event.button.y) * scale);
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT)
                    input.ReleasePointer(glm::vec2(event.button.x, event.button.y) * scale);
                break;
            case SDL_MOUSEMOTION:
                input.MovePointer(glm::vec2(event.motion.x, event.motion.y) * scale);
                break;
            case SDL_KEYDOWN:
                // A held key counts as one press. Repeated characters still arrive, through
                // SDL_TEXTINPUT.
                if (event.key.repeat) break;
                // The back key has its own path and no entry in KeyOf, so its release is ignored
                // below.
                if (event.key.keysym.sym == SDLK_AC_BACK) {
                    input.PressBack();
                } else if (Key key = KeyOf(event.key.keysym.sym); key != Key::Unknown) {
                    input.PressKey(key);
                }
                break;
            case SDL_KEYUP:
                if (Key key = KeyOf(event.key.keysym.sym); key != Key::Unknown) input.ReleaseKey(key);
                break;
            case SDL_TEXTINPUT:
                input.TypeText(event.text.text);
                break;
            default:
                break;
        }
    }
}

// Keeps a schedule of due times one frame apart, sleeps until the next one if it is early, and
// returns the measured time since the last call. A negative _last marks the first call, which has
// nothing to measure and reports one nominal frame.
double FramePacer::Wait(bool swapWaited) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [] { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); };
    double now = seconds();
    if (_last < 0.0) {
        _last = now;
        _due = now + _frame;
        return _frame;
    }
    // With vsync the swap already waited; sleep only when the display refreshes faster than the game's rate.
    const double slack = swapWaited ? 0.002 : 0.0;
    // At 60 frames a second, with the last frame at 0 and the next due at 16.7 ms, a 120 Hz swap
    // returns at 8.3 ms and the rest is slept. A 60 Hz swap returning at 15.5 ms falls within the
    // 2 ms slack and goes on at once.
    if (now < _due - slack) {
        std::this_thread::sleep_for(std::chrono::duration<double>(_due - now));
        // Read again because a sleep may last longer than asked; the returned time must include
        // that.
        now = seconds();
    }
    const double passed = now - _last;
    _last = now;
    // Advances from the due time, not from now, so small oversleeps don't add up. If a frame due
    // at 16.7 ms ends at 50 ms, 33.3 is already past and the next is due at 66.7.
    _due += _frame;
    if (_due < now) _due = now + _frame;  // late: no burst to catch up
    return passed;
}

}  // namespace engine
