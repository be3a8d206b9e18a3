#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/registry/registry.h"
#include "engine/task/routine.h"
#include "engine/task/task.h"
#include "engine/ui/text/text.h"

namespace game {

/// One frame-rate measurement from when it was made.
class FPSCounter {
public:
    FPSCounter();
    /// Whole frames a second since made; 0 when no real time has passed.
    int GetFPS();
    /// Real seconds since made.
    float GetTime() const;
    /// A task that never ends: every second of real time, a new measurement into `fps`. It owns its state, so
    /// it may outlive this counter; it ends with the run.
    static engine::Task<> FPSConourine(std::shared_ptr<int> fps);

    int fps = 0;

private:
    float _startTime;
    float _startFrameCount;
};

/// A once-a-second sampler with its lowest and highest readings.
class FPSDevide {
public:
    int Fps() const { return fps; }
    int HighestFps() const { return highest; }
    int LowestFps() const { return lowest; }
    /// The sampling routine; start it on a component.
    engine::Task<> GetFPS();

    int fps = 0;
    int highest = 0;
    int lowest = 1000;
};

/// The current frame rate, drawn in debug builds as a red label of 24 pixels at (40, 40) from the screen's top-left
/// corner, over everything; release builds draw nothing.
class ShowFPS : public engine::Component {
public:
    static void Describe(engine::Class<ShowFPS>& type) {}
    static ShowFPS* DisplayFPS();
    static void OnBeginDraw();
    static float PlayTimeSec();
    static int LowestFps();
    static int HighestFps();
    static int CurrentFPS();

    int currentFPS = 0;
    std::unique_ptr<FPSDevide> fpsGameplay;
    std::unique_ptr<FPSDevide> fpsInGame;
    std::unique_ptr<FPSCounter> counterInGame;

protected:
    void OnStart() override;
    /// The interface pass: after the frame's updates, before drawing.
    void OnLateUpdate() override;
    void OnDestroy() override;
};

namespace Lumatra::Utils {

/// A label meter by scaled time, refreshed about every half second; it stands still while time is stopped. It
/// writes "FPS: n" into the canvas Text `fps` (authored in the scene; none: nothing shows).
class FPSCounter : public engine::Component {
public:
    static void Describe(engine::Class<FPSCounter>& type);
    void ToggleFPS(bool on);

    engine::Handle<engine::Text> fps;
    float m_refreshTime = 0.5f;
    bool showFps = true;

protected:
    void OnUpdate() override;

private:
    int _frameCounter = 0;
    float _timeCounter = 0.0f;
    float _lastFramerate = 0.0f;
};

}  // namespace Lumatra::Utils

}  // namespace game
