#include <gmock/gmock.h>

#include "engine/ui/widgets/selectable.h"
#include "ui_fixture.h"

namespace {

using engine::Button;
using engine::Color;
using uitest::Ui;

/// Counts its hooks, and what the pause told it.
class Counter : public engine::Component {
public:
    int starts = 0;
    int updates = 0;
    int lateUpdates = 0;
    std::vector<bool> pauses;

protected:
    void OnStart() override { ++starts; }
    void OnUpdate() override { ++updates; }
    void OnLateUpdate() override { ++lateUpdates; }
    void OnPause(bool paused) override { pauses.push_back(paused); }
};

struct PausedOverlay : Ui {
    Button& TapButton(engine::Canvas& canvas, std::string name) {
        engine::Image& image = Block(canvas.GetObject(), {100, 100}, {200, 200}, Color::White());
        auto& button = image.GetObject().AddComponent<Button>();
        subscriptions.push_back(button.clicked.Subscribe([this, name] { clicks.push_back(name); }));
        return button;
    }
    std::vector<std::string> clicks;
    std::vector<engine::Subscription> subscriptions;
};

// While the run is paused the game stands still, but an overlay marked to run while paused keeps its hooks (even
// its first frame, when it was made during the pause), takes the pointer over everything under it, and is drawn.
TEST_F(PausedOverlay, OnlyTheOverlayRunsTakesTapsAndIsDrawnWhileThePauseLasts) {
    engine::Canvas& game = MakeCanvas(0);
    Counter& gameCounter = game.GetObject().AddComponent<Counter>();
    TapButton(game, "game");
    Frame();
    ASSERT_EQ(gameCounter.starts, 1);

    run.SetPaused(true);
    engine::Canvas& overlay = MakeCanvas(10);
    Counter& overlayCounter = overlay.GetObject().AddComponent<Counter>();
    overlay.GetObject().SetRunsWhilePaused(true);
    engine::Image& cover = Block(overlay.GetObject(), {0, 0}, {540, 960}, Color(0.0f, 0.0f, 1.0f, 1.0f));
    const int gameUpdates = gameCounter.updates;
    Frame();
    Frame();
    EXPECT_EQ(overlayCounter.starts, 1);
    EXPECT_EQ(overlayCounter.updates, 2);
    EXPECT_EQ(overlayCounter.lateUpdates, 2);
    EXPECT_EQ(gameCounter.updates, gameUpdates);

    // The overlay's own button takes the tap; without one, a tap on the overlay reaches nothing under it.
    cover.SetRaycastTarget(false);
    Tap({150, 150});
    EXPECT_TRUE(clicks.empty()) << "the game's button is still while paused";
    TapButton(overlay, "overlay");
    Tap({150, 150});
    EXPECT_THAT(clicks, testing::ElementsAre("overlay"));

    auto image = Capture();
    ASSERT_TRUE(image);
    EXPECT_THAT(Probe(*image, {400, 800}), uitest::NearColor(uitest::Rgb(0, 0, 255)));
    EXPECT_GT(renderer.LastFrame().drawCalls, 0);

    // Destroyed while paused, it goes at the end of that paused frame; the game resumes where it stood.
    run.GetWorld().Destroy(overlay.GetObject());
    Frame();
    EXPECT_FALSE(run.GetWorld().HasPausedRunners());
    run.SetPaused(false);
    Frame();
    EXPECT_EQ(gameCounter.updates, gameUpdates + 1);
    EXPECT_THAT(gameCounter.pauses, testing::ElementsAre(true, false));
    Tap({150, 150});
    EXPECT_THAT(clicks, testing::ElementsAre("overlay", "game"));
}

// A run paused with no overlay does what it always did: nothing but posted work, and no drawing.
TEST_F(PausedOverlay, APauseWithoutOverlayRunsNoHooks) {
    engine::Canvas& game = MakeCanvas(0);
    Counter& counter = game.GetObject().AddComponent<Counter>();
    Frame();
    run.SetPaused(true);
    const int updates = counter.updates;
    int posted = 0;
    run.Posts().Post([&] { ++posted; });
    Frame();
    Frame();
    EXPECT_EQ(counter.updates, updates);
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(run.GetWorld().HasPausedRunners());
}

}  // namespace
