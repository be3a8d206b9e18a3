/*
 * Checks the on-screen debug displays: DebugOverlay, the older OstraDebug, and the frame rate
 * meters. Text is compared through the label, and drawing is checked by counting pixels near a
 * colour in a captured frame. DebugOverlay gathers its lines and writes the label once a frame, so
 * its tests run a frame between a change and the check, while OstraDebug writes its label inside
 * AddLog. The meters are driven by advancing the run's clock, with 60 as the expected rate.
 */
#include "foundation/debug/debug_overlay.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/ui/debug_labels.h"
#include "foundation/debug/build_flags.h"
#include "foundation/debug/fps_counter.h"
#include "foundation/registry/singleton_scriptable_object.h"
#include "screen_run.h"

namespace game {
namespace {

using foundation_test::ScreenRun;

// The ScreenRun base is built first, so `run` is ready when these members create their objects.
// The overlay writes nowhere visible until the constructor hands it the label.
struct Overlay : ScreenRun {
    DebugOverlay& overlay = run.GetWorld().CreateObject("DebugOverlay").AddComponent<DebugOverlay>();
    engine::Text& label = Label(Canvas(), {20, 20});
    Overlay() { overlay.SetTextTarget(&label); }
};

TEST_F(Overlay, LinesInInsertionOrKeyOrderRebuiltAfterTheFrame) {
    // Added in reverse alphabetical order, so that insertion order and key order give different
    // texts.
    overlay.AddLog("b", std::string("2"));
    overlay.AddLog("a", std::string("1"));
    EXPECT_EQ(label.GetText(), "");  // rebuilt after the frame's updates
    Frame();
    EXPECT_EQ(label.GetText(), "b: 2\na: 1");
    overlay._sortByInsertOrder = false;
    // An unchanged overlay leaves its label alone, so the new order is followed by an explicit
    // request to rebuild.
    overlay.MarkDirty();
    Frame();
    EXPECT_EQ(label.GetText(), "a: 1\nb: 2");
    // A marker written behind the overlay's back: any rebuild would replace it.
    label.SetText("untouched");
    Frame();
    EXPECT_EQ(label.GetText(), "untouched");  // nothing changed, nothing rebuilt
}

TEST_F(Overlay, ProvidersAreAskedEveryFrameAndTheirErrorsShow) {
    int frames = 0;
    // The counter shows how often the provider is called: two frames must give 2, so once a frame.
    overlay.AddLog("time", [&] { return std::to_string(++frames); });
    overlay.AddLog("empty", [] { return std::string(); });
    // A provider that throws must not cost the other lines their place; its line shows the kind of
    // exception and not the message "no".
    overlay.AddLog("bad", []() -> std::string { throw std::runtime_error("no"); });
    Frame();
    Frame();
    EXPECT_EQ(label.GetText(), "time: 2\nempty: \nbad: <provider error> runtime_error");

    overlay.AddLog("time", std::string("fixed"));  // keeps its place, loses its provider
    overlay.Remove("bad");
    overlay._separator = "";
    Frame();
    EXPECT_EQ(label.GetText(), "time: fixed\nempty: ");
}

TEST_F(Overlay, TheLinesAreDrawnInTheLabel) {
    const engine::Color white = engine::Color::White();
    EXPECT_EQ(CountNear({20, 20}, {400, 100}, white), 0);
    overlay.AddLog("Time between inter", std::string("12/30"));
    Frame();
    // The label spans 200 pixels down from y 20, so it ends at y 220; the empty rectangle checked
    // next starts at y 300 and must stay clear.
    EXPECT_GT(CountNear({20, 20}, {400, 100}, white), 100);
    EXPECT_EQ(CountNear({20, 300}, {400, 100}, white), 0);  // only where the label is
}

TEST_F(Overlay, OneOverlayAndAbsentOneIsSkipped) {
    EXPECT_EQ(DebugOverlay::Instance(), &overlay);
    run.GetWorld().CreateObject("Second").AddComponent<DebugOverlay>();
    Frame();
    EXPECT_EQ(DebugOverlay::Instance(), &overlay);
    run.GetWorld().DestroyNow(overlay.GetObject());
    // The later overlay does not step in when the first one is destroyed.
    EXPECT_EQ(DebugOverlay::Instance(), nullptr);
    AddDebugOverlayLine("Time between inter", [] { return std::string("0/30"); });  // no overlay: no line, no error
}

TEST_F(ScreenRun, OstraDebugShowsItsLinesInTheResourceLabel) {
    OstraDebug& display = OstraDebug::Instance();
    EXPECT_EQ(&OstraDebug::Instance(), &display);
    display.AddLog("seed", "42");
    display.AddLog("stage", "3");
    // Setting a key again replaces its value in place: seed stays ahead of stage and shows 7
    // instead of 42.
    display.AddLog("seed", "7");
    ASSERT_NE(display._logDisplay.Get(), nullptr);
    // No frame has run since the calls, so the text must be rebuilt within AddLog itself.
    EXPECT_EQ(display._logDisplay->GetText(), "seed:\n7\nstage:\n3\n");
    Frame();
    EXPECT_GT(CountNear({0, 0}, {540, 960}, display._logDisplay->GetColor()), 100);
}

// Without its resource the old display is an error the caller can catch, and nothing half-made is left behind.
TEST(OstraDebugResource, MissingResourceRaisesAndLeavesNoObject) {
    // An asset folder with nothing in it makes the resource load fail while the rest of the run
    // works.
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "nl_ostra_debug_missing";
    std::filesystem::create_directories(empty);
    engine::RunOptions options;
    options.assetDir = empty;
    engine::Run run(options);
    RegisterFoundationClasses(run.GetRegistry());
    engine::LogCapture log;  // the loader's own complaint stays out of the test output
    const size_t before = run.GetWorld().LiveObjects();
    EXPECT_THROW(OstraDebug::Instance(), MissingResourceError);
    EXPECT_THROW(OstraDebug::Instance(), MissingResourceError);  // tried again, not remembered as made
    // Objects are counted after a frame so that destruction put off until then has also happened.
    run.Frame(1.0 / 60.0);
    EXPECT_EQ(run.GetWorld().LiveObjects(), before);
    std::filesystem::remove_all(empty);
}

TEST(FpsMeters, CounterIsZeroWithNoTimeAndSamplesOncePerSecond) {
    engine::Run run;
    FPSCounter counter;
    EXPECT_EQ(counter.GetFPS(), 0);  // no real time elapsed

    FPSDevide sampler;
    // The extremes start the wrong way round, 1000 and 0, so the first ordinary sample, such as
    // 60, replaces both.
    EXPECT_EQ(sampler.LowestFps(), 1000);
    EXPECT_EQ(sampler.HighestFps(), 0);
    auto& owner = run.GetWorld().CreateObject("fps").AddComponent<ShowFPS>();
    engine::StartRoutine(owner, sampler.GetFPS());
    // Long enough for two one-second samples, with 0.05 s to spare.
    run.Advance(2.05);
    EXPECT_NEAR(sampler.Fps(), 60, 1);
    EXPECT_LE(sampler.LowestFps(), sampler.HighestFps());
}

TEST(FpsMeters, DetachedMeasurementOwnsItsResult) {
    engine::Run run;
    // Nothing holds the task after Forget, so the result is shared: the routine keeps the integer
    // alive for as long as it may write to it.
    auto fps = std::make_shared<int>(0);
    FPSCounter::FPSConourine(fps).Forget();
    run.Advance(1.05);
    EXPECT_NEAR(*fps, 60, 1);
}

TEST_F(ScreenRun, ShowFpsDrawsTheReadingInRedOnlyInDebugBuilds) {
    const engine::Color red(1, 0, 0, 1);
    ShowFPS& show = *ShowFPS::DisplayFPS();
    // The release pass comes first, so that nothing red is left on screen from a debug pass to
    // confuse it.
    for (const bool debugBuild : {false, true}) {
        BuildFlags::SetDebugBuild(debugBuild);
        run.Advance(1.1);
        EXPECT_EQ(engine::DebugLabels::Pending(), debugBuild ? 1 : 0);
        EXPECT_EQ(CountNear({40, 40}, {200, 40}, red) > 20, debugBuild);
        // Everything from y 100 to the bottom at 960, so the reading is drawn only near the top.
        EXPECT_EQ(CountNear({0, 100}, {540, 860}, red), 0);
    }
    EXPECT_NEAR(ShowFPS::CurrentFPS(), 60, 1);
    EXPECT_EQ(show.currentFPS, ShowFPS::CurrentFPS());
}

TEST_F(ScreenRun, LabelMeterStandsStillWhileTimeIsStopped) {
    engine::Text& label = Label(Canvas(), {0, 0});
    auto& meter = label.GetObject().AddComponent<Lumatra::Utils::FPSCounter>();
    meter.fps = &label;
    run.Advance(1);
    ASSERT_EQ(label.GetText().rfind("FPS: ", 0), 0u) << label.GetText();
    // Skips the five characters of "FPS: " to read the number.
    EXPECT_NEAR(std::stof(label.GetText().substr(5)), 60.0f, 0.01f);
    // With time stopped the meter has no elapsed time to measure, so it has to keep the last text
    // instead of writing a meaningless rate.
    run.GetClock().SetTimeScale(0);
    const std::string before = label.GetText();
    run.Advance(2);
    EXPECT_EQ(label.GetText(), before);
    meter.ToggleFPS(false);
    EXPECT_EQ(label.GetText(), "");
}

}  // namespace
}  // namespace game
