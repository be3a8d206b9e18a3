#include "foundation/debug/debug_overlay.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "foundation/debug/fps_counter.h"

namespace game {
namespace {

struct Label final : DebugTextTarget {
    std::string text;
    int sets = 0;
    void SetText(const std::string& value) override {
        text = value;
        ++sets;
    }
};

struct Overlay : ::testing::Test {
    engine::Run run;
    DebugOverlay& overlay = run.GetWorld().CreateObject("DebugOverlay").AddComponent<DebugOverlay>();
    std::shared_ptr<Label> label = std::make_shared<Label>();
    Overlay() { overlay.SetTextTarget(label); }
};

TEST_F(Overlay, LinesInInsertionOrKeyOrderRebuiltAfterTheFrame) {
    overlay.AddLog("b", std::string("2"));
    overlay.AddLog("a", std::string("1"));
    EXPECT_EQ(label->text, "");  // rebuilt after the frame's updates
    run.Frame(1.0 / 60);
    EXPECT_EQ(label->text, "b: 2\na: 1");
    overlay._sortByInsertOrder = false;
    overlay.MarkDirty();
    run.Frame(1.0 / 60);
    EXPECT_EQ(label->text, "a: 1\nb: 2");
    const int sets = label->sets;
    run.Frame(1.0 / 60);
    EXPECT_EQ(label->sets, sets);  // nothing changed, nothing rebuilt
}

TEST_F(Overlay, ProvidersAreAskedEveryFrameAndTheirErrorsShow) {
    int frames = 0;
    overlay.AddLog("time", [&] { return std::to_string(++frames); });
    overlay.AddLog("empty", [] { return std::string(); });
    overlay.AddLog("bad", []() -> std::string { throw std::runtime_error("no"); });
    run.Frame(1.0 / 60);
    run.Frame(1.0 / 60);
    EXPECT_EQ(label->text, "time: 2\nempty: \nbad: <provider error> runtime_error");

    overlay.AddLog("time", std::string("fixed"));  // keeps its place, loses its provider
    overlay.Remove("bad");
    overlay._separator = "";
    run.Frame(1.0 / 60);
    EXPECT_EQ(label->text, "time: fixed\nempty: ");
}

TEST_F(Overlay, OneOverlayAndAbsentOneIsSkipped) {
    EXPECT_EQ(DebugOverlay::Instance(), &overlay);
    run.GetWorld().CreateObject("Second").AddComponent<DebugOverlay>();
    run.Frame(1.0 / 60);
    EXPECT_EQ(DebugOverlay::Instance(), &overlay);
    run.GetWorld().DestroyNow(overlay.GetObject());
    EXPECT_EQ(DebugOverlay::Instance(), nullptr);
    AddDebugOverlayLine("Time between inter", [] { return std::string("0/30"); });  // no overlay: no line, no error
}

TEST(FpsMeters, CounterIsZeroWithNoTimeAndSamplesOncePerSecond) {
    engine::Run run;
    FPSCounter counter;
    EXPECT_EQ(counter.GetFPS(), 0);  // no real time elapsed

    FPSDevide sampler;
    EXPECT_EQ(sampler.LowestFps(), 1000);
    EXPECT_EQ(sampler.HighestFps(), 0);
    auto& owner = run.GetWorld().CreateObject("fps").AddComponent<ShowFPS>();
    engine::StartRoutine(owner, sampler.GetFPS());
    run.Advance(2.05);
    EXPECT_NEAR(sampler.Fps(), 60, 1);
    EXPECT_LE(sampler.LowestFps(), sampler.HighestFps());
}

TEST(FpsMeters, DetachedMeasurementOwnsItsResult) {
    engine::Run run;
    auto fps = std::make_shared<int>(0);
    FPSCounter::FPSConourine(fps).Forget();
    run.Advance(1.05);
    EXPECT_NEAR(*fps, 60, 1);
}

TEST(FpsMeters, LabelMeterStandsStillWhileTimeIsStopped) {
    engine::Run run;
    auto& meter = run.GetWorld().CreateObject("meter").AddComponent<Lumatra::Utils::FPSCounter>();
    run.Advance(1);
    ASSERT_EQ(meter.Text().rfind("FPS: ", 0), 0u) << meter.Text();
    EXPECT_NEAR(std::stof(meter.Text().substr(5)), 60.0f, 0.01f);
    run.GetClock().SetTimeScale(0);
    const std::string before = meter.Text();
    run.Advance(2);
    EXPECT_EQ(meter.Text(), before);
    meter.ToggleFPS(false);
    EXPECT_EQ(meter.Text(), "");
}

}  // namespace
}  // namespace game
