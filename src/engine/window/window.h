#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/gfx/surface.h"
#include "engine/input/input.h"

namespace engine {

class Run;

struct WindowOptions {
    std::string title = "Nightlatch";
    /// The wished size in screen points; shrunk (keeping the portrait shape) to fit the desktop.
    int width = 540;
    int height = 960;
    bool vsync = true;
    bool resizable = true;
};

/// The game's one window: an SDL window with an OpenGL ES 3 context, drawn at its drawable (pixel) size so that it is
/// sharp on dense screens. It is the input source of the run (pointer, keys, back key, text) and turns window events
/// into the run's pause, focus and quit. With no display SDL falls back to its offscreen driver.
class Window final : public InputSource, public Surface {
public:
    /// Opens the window and its GL ES 3 context and hands both to the current run (input and drawing). Null with
    /// `error` set (one line) when there is no video or no GL ES 3.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size in screen points, and in pixels (what is drawn and what input positions are in).
    glm::ivec2 Size() const;
    glm::ivec2 PixelSize() const override;
    /// Pixels per point (2 on a dense screen).
    float PixelScale() const;
    /// Drawable pixels per inch of the display the window is on (96 times the pixel scale when the display does
    /// not say), for the interface's ScreenInfo.
    float Dpi() const;
    /// Swapping waits for the display's refresh; else the frame loop sleeps to pace itself.
    bool VsyncActive() const { return _vsync; }

    void Pump(Input& input) override;
    void MakeCurrent() override;
    void Present() override;

private:
    struct State;
    explicit Window(std::unique_ptr<State> state);
    std::unique_ptr<State> _state;
    bool _vsync = false;
};

/// Paces a frame loop at 60 frames a second without busy waiting: sleeps until the next frame is due unless the
/// swap already waited for the display. A late frame is not made up with a burst.
class FramePacer {
public:
    explicit FramePacer(double frameSeconds = 1.0 / 60.0) : _frame(frameSeconds) {}
    /// Waits as needed; returns the real seconds since the previous call (the first call: one frame).
    double Wait(bool swapWaited);

private:
    double _frame;
    double _last = -1.0;
    double _due = 0.0;
};

}  // namespace engine
