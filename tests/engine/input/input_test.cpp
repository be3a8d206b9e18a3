/*
 * Feeds an engine::Input by hand and checks what a game would read back from it. Presses, moves
 * and releases are injected between frames, and run.Frame() then turns them into one-frame down
 * and up edges and a lasting held state. Most tests therefore go inject, step one frame, read.
 * Changes to the stick axis and ReleaseAll() are read back with no frame between.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/run.h"

namespace {

using engine::Key;

// The reference is bound from run, so run has to stay declared above it: members are initialised
// in declaration order.
struct InputState : ::testing::Test {
    engine::Run run;
    engine::Input& input = run.GetInput();
};

TEST_F(InputState, APressAndReleaseInOneFrameAreBothSeenThatFrame) {
    input.PressPointer({10, 20});
    // Released before any frame has run, so one frame must report both edges while held is already
    // false. The press position stays at (10, 20) and the current position follows the release to
    // (12, 22).
    input.ReleasePointer({12, 22});
    run.Frame(1.0 / 60);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.PointerPressPosition(), glm::vec2(10, 20));
    EXPECT_EQ(input.PointerPosition(), glm::vec2(12, 22));
    run.Frame(1.0 / 60);
    EXPECT_FALSE(input.PointerDown());
    EXPECT_FALSE(input.PointerUp());
}

TEST_F(InputState, HeldPointerAndKeysLastUntilReleased) {
    input.PressPointer({5, 5});
    input.PressKey(Key::Space);
    run.Frame(1.0 / 60);
    EXPECT_TRUE(input.PointerDown() && input.PointerHeld());
    EXPECT_TRUE(input.KeyDown(Key::Space) && input.KeyHeld(Key::Space));
    input.MovePointer({25, 5});
    run.Frame(1.0 / 60);
    EXPECT_FALSE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    // Moved from x = 5 to x = 25 since the last frame, hence 20.
    EXPECT_EQ(input.PointerDelta(), glm::vec2(20, 0));
    EXPECT_FALSE(input.KeyDown(Key::Space));
    EXPECT_TRUE(input.KeyHeld(Key::Space));
    input.ReleaseKey(Key::Space);
    run.Frame(1.0 / 60);
    EXPECT_TRUE(input.KeyUp(Key::Space));
    EXPECT_FALSE(input.KeyHeld(Key::Space));
}

TEST_F(InputState, ArrowsAndWasdMakeTheJoystickAxis) {
    const struct {
        std::vector<Key> keys;
        glm::vec2 axis;
    } cases[] = {
        {{}, {0, 0}},
        {{Key::W}, {0, 1}},
        {{Key::Down}, {0, -1}},
        {{Key::A, Key::Right}, {0, 0}},                   // opposite keys cancel
        {{Key::Up, Key::D}, {0.70710678f, 0.70710678f}},  // a diagonal is no longer than a straight push
        {{Key::Left, Key::A}, {-1, 0}},                   // both bindings of one direction count once
    };
    for (const auto& c : cases) {
        for (Key key : c.keys)
            input.PressKey(key);
        run.Frame(1.0 / 60);
        EXPECT_NEAR(input.Axis().x, c.axis.x, 1e-5f);
        EXPECT_NEAR(input.Axis().y, c.axis.y, 1e-5f);
        for (Key key : c.keys)
            input.ReleaseKey(key);
        // Steps once more with the keys up, so that no key of this case counts towards the next
        // one.
        run.Frame(1.0 / 60);
    }
}

TEST_F(InputState, TheOnScreenStickWinsOverKeysWhileHeld) {
    input.PressKey(Key::D);
    // D alone would give (1, 0), so an axis of (0, -1) shows that the stick replaces the keys and
    // is not added to them.
    input.SetStickAxis({0, -2});
    run.Frame(1.0 / 60);
    EXPECT_EQ(input.Axis(), glm::vec2(0, -1));  // clamped to length 1
    // A centred stick hands the axis back to D, which was never released.
    input.SetStickAxis({0, 0});
    EXPECT_EQ(input.Axis(), glm::vec2(1, 0));
}

TEST_F(InputState, EscapeAndThePhonesBackButtonAreTheBackKey) {
    input.PressKey(Key::Escape);
    run.Frame(1.0 / 60);
    EXPECT_TRUE(input.BackPressed());
    run.Frame(1.0 / 60);
    EXPECT_FALSE(input.BackPressed());  // held Escape is one press
    // Escape is still held here, so the new press can only come from the back button.
    input.PressBack();
    run.Frame(1.0 / 60);
    EXPECT_TRUE(input.BackPressed());
}

TEST_F(InputState, SourcesArePumpedAtTheStartOfEachFrame) {
    struct Scripted : engine::InputSource {
        int frames = 0;
        void Pump(engine::Input& in) override {
            // The count is compared before it goes up, so the first frame's pump does nothing and
            // the second one's presses.
            if (frames++ == 1) in.PressPointer({1, 2});
        }
    } source;
    input.AddSource(&source);
    run.Frame(1.0 / 60);
    EXPECT_FALSE(input.PointerDown());
    run.Frame(1.0 / 60);
    EXPECT_TRUE(input.PointerDown());  // pumped in the same frame's first step
    // The source is a local and run belongs to the fixture, so it is taken out before it goes out
    // of scope. The count staying at 2 over a third frame shows that it is no longer pumped.
    input.RemoveSource(&source);
    run.Frame(1.0 / 60);
    EXPECT_EQ(source.frames, 2);
}

TEST_F(InputState, LosingFocusReleasesEverything) {
    input.PressKey(Key::Left);
    input.PressPointer({3, 3});
    run.Frame(1.0 / 60);
    input.ReleaseAll();
    EXPECT_FALSE(input.KeyHeld(Key::Left));
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.Axis(), glm::vec2(0, 0));
}

}  // namespace
