#include "foundation/debug/fps_counter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/task/waits.h"
#include "engine/text/format.h"
#include "engine/ui/debug_labels.h"
#include "foundation/debug/build_flags.h"

namespace game {

namespace {
struct ShowFpsState {
    engine::Handle<ShowFPS> instance;
};
const engine::Clock& Clock() {
    return engine::Run::Current().GetClock();
}
}  // namespace

FPSCounter::FPSCounter()
    : _startTime(static_cast<float>(Clock().RealTime())), _startFrameCount(static_cast<float>(Clock().FrameCount())) {}

int FPSCounter::GetFPS() {
    const float seconds = GetTime();
    const float frames = static_cast<float>(Clock().FrameCount()) - _startFrameCount;
    fps = seconds > 0.0f ? static_cast<int>(std::floor(frames / seconds)) : 0;
    return fps;
}

float FPSCounter::GetTime() const {
    return static_cast<float>(Clock().RealTime()) - _startTime;
}

engine::Task<> FPSCounter::FPSConourine(std::shared_ptr<int> fps) {
    for (;;) {
        FPSCounter counter;
        co_await engine::DelayRealtime(1.0);
        *fps = counter.GetFPS();
    }
}

engine::Task<> FPSDevide::GetFPS() {
    for (;;) {
        FPSCounter counter;
        co_await engine::DelayRealtime(1.0);
        const int reading = counter.GetFPS();
        fps = reading;
        highest = std::max(highest, reading);
        lowest = std::min(lowest, reading);
    }
}

ShowFPS* ShowFPS::DisplayFPS() {
    engine::World& world = engine::Run::Current().GetWorld();
    engine::Object& object = world.CreateObject("Show FPS");
    ShowFPS& show = object.AddComponent<ShowFPS>();
    engine::PerRun<ShowFpsState>().instance = &show;
    world.DontDestroyOnLoad(object);
    return &show;
}

void ShowFPS::OnBeginDraw() {
    ShowFPS* show = engine::PerRun<ShowFpsState>().instance.Get();
    if (!show) return;
    show->counterInGame = std::make_unique<FPSCounter>();
    show->fpsGameplay = std::make_unique<FPSDevide>();
    // A routine of the component: it ends with it, so the sampler it writes into is still there.
    engine::StartRoutine(*show, show->fpsGameplay->GetFPS());
}

float ShowFPS::PlayTimeSec() {
    ShowFPS* show = engine::PerRun<ShowFpsState>().instance.Get();
    return show && show->counterInGame ? show->counterInGame->GetTime() : 0.0f;
}
int ShowFPS::LowestFps() {
    ShowFPS* show = engine::PerRun<ShowFpsState>().instance.Get();
    return show && show->fpsGameplay ? show->fpsGameplay->LowestFps() : 0;
}
int ShowFPS::HighestFps() {
    ShowFPS* show = engine::PerRun<ShowFpsState>().instance.Get();
    return show && show->fpsGameplay ? show->fpsGameplay->HighestFps() : 0;
}
int ShowFPS::CurrentFPS() {
    ShowFPS* show = engine::PerRun<ShowFpsState>().instance.Get();
    return show ? show->currentFPS : 0;
}

void ShowFPS::OnStart() {
    fpsInGame = std::make_unique<FPSDevide>();
    engine::StartRoutine(*this, fpsInGame->GetFPS());
}

void ShowFPS::OnDestroy() {
    auto& state = engine::PerRun<ShowFpsState>();
    if (state.instance.Get() == this) state.instance.Reset();
}

void ShowFPS::OnLateUpdate() {
    if (!BuildFlags::IsDebugBuild()) return;
    currentFPS = fpsInGame ? fpsInGame->fps : 0;
    // The rectangle is (40, 40) 200 x 40; a reading never fills it, so its top-left corner is all the label needs.
    // The debug label face is the interface's extra-bold one, so the reading is bold without a style of its own.
    engine::DebugLabels::Draw({40.0f, 40.0f}, std::to_string(currentFPS), engine::Color(1, 0, 0, 1), 24.0f);
}

namespace Lumatra::Utils {

void FPSCounter::Describe(engine::Class<FPSCounter>& type) {
    type.Field("fps", &FPSCounter::fps)
        .Field("m_refreshTime", &FPSCounter::m_refreshTime)
        .Field("showFps", &FPSCounter::showFps)
        .Operation("ToggleFPS", &FPSCounter::ToggleFPS);
}

void FPSCounter::ToggleFPS(bool on) {
    showFps = on;
    if (engine::Text* label = fps.Get()) label->SetText({});
}

void FPSCounter::OnUpdate() {
    if (!showFps) return;
    if (_timeCounter < m_refreshTime) {
        _timeCounter += engine::Time::DeltaTime();
        ++_frameCounter;
    } else {
        _lastFramerate = static_cast<float>(_frameCounter) / _timeCounter;
        _frameCounter = 0;
        _timeCounter = 0.0f;
    }
    if (engine::Text* label = fps.Get()) label->SetText("FPS: " + engine::ShortestText(_lastFramerate));
}

}  // namespace Lumatra::Utils

}  // namespace game
