/*
 * Checks that a timeline written as JSON, with a custom playable in one of its clips, plays by
 * itself and moves the objects built from the same text. The fixture registers Slide under the
 * type name used in the text, Build turns the text into objects in the active scene, and Frames
 * steps the clock by quarter seconds. A second test instantiates the director and checks that the
 * copy drives its own children.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/timeline.h"
#include "engine/content/scene_builder.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/registry/registry.h"

namespace {

// A playable as a game would write one: it moves its own target (an object of the same file) along x by the
// clip's local time.
struct Slide : engine::TimelinePlayable {
    // Makes target settable by name, which is how "#cart" in the clip's playable reaches the
    // field.
    static void Describe(engine::Class<Slide>& type) { type.Field("target", &Slide::target); }
    struct Behaviour : engine::TimelineBehaviour {
        engine::Handle<engine::Object> target;
        void ProcessFrame(const engine::TimelineFrame& frame) override {
            // The handle is looked up on every frame, and a null result skips the move.
            if (engine::Object* moved = target.Get())
                moved->SetLocalPosition({static_cast<float>(frame.localTime), 0.0f, 0.0f});
        }
    };
    // Each call returns a new behaviour with its own copy of the target, so the playable stays
    // unchanged while clips run.
    std::unique_ptr<engine::TimelineBehaviour> CreateBehaviour() const override {
        auto behaviour = std::make_unique<Behaviour>();
        behaviour->target = target;
        return behaviour;
    }
    engine::Handle<engine::Object> target;
};

// The slide covers 1 to 3 s and the lamp 0 to 1 s; "#cart" and "#lamp" refer to the ids, not the
// names.
constexpr const char* kDirector = R"({"objects": [{
    "name": "Director", "id": "director",
    "components": [{"class": "engine::Timeline", "fields": {
        "_playOnEnable": true, "_wrap": "Hold", "_duration": 3,
        "_tracks": [
            {"name": "Slide", "kind": "Custom",
             "clips": [{"start": 1, "duration": 2, "playable": {"$type": "test::Slide", "target": "#cart"}}]},
            {"name": "Lamp", "kind": "Activation", "binding": "#lamp", "clips": [{"start": 0, "duration": 1}]}
        ]}}],
    "children": [{"name": "Cart", "id": "cart"}, {"name": "Lamp", "id": "lamp"}]
}]})";

struct AuthoredTimelines : ::testing::Test {
    // Must come before Build, since the text names the playable by this registered type.
    AuthoredTimelines() { run.GetRegistry().Register<Slide, engine::TimelinePlayable>("test::Slide"); }

    engine::Object& Build() {
        engine::BuiltRoots built = engine::BuildFromText(run.GetWorld(), kDirector, "director.json");
        // EXPECT is used because ASSERT macros need a void function; at(0) then throws if no root
        // was built.
        EXPECT_TRUE(built.Ok()) << built.error;
        run.GetWorld().AddToScene(*built.roots.at(0), run.GetWorld().ActiveScene());
        return *built.roots[0];
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            run.Frame(0.25);
    }

    engine::Run run;
};

TEST_F(AuthoredTimelines, PlayOnEnableAndDriveTheirOwnObjects) {
    engine::Object& director = Build();
    engine::Object& cart = *director.FindChild("Cart");
    engine::Object& lamp = *director.FindChild("Lamp");
    Frames(2);  // 0.5 s: the lamp is on, the slide has not begun
    EXPECT_TRUE(lamp.ActiveSelf());
    EXPECT_FLOAT_EQ(cart.LocalPosition().x, 0.0f);
    Frames(4);  // 1.5 s
    EXPECT_FALSE(lamp.ActiveSelf());
    EXPECT_FLOAT_EQ(cart.LocalPosition().x, 0.5f);
    Frames(8);  // held at the end
    // After 14 frames, 3.5 s have passed; Hold keeps the time at 3 s, so the slide's local time
    // stays at 3 - 1 = 2.
    EXPECT_FLOAT_EQ(cart.LocalPosition().x, 2.0f);
    auto* timeline = director.GetComponent<engine::Timeline>();
    EXPECT_TRUE(timeline->IsPlaying());
    EXPECT_FLOAT_EQ(timeline->Duration(), 3.0f);
}

TEST_F(AuthoredTimelines, ACopyDrivesTheCopiesOfItsObjects) {
    engine::Object& director = Build();
    engine::Object* copy = engine::Instantiate(director);
    ASSERT_NE(copy, nullptr);
    // With the original switched off before any frame, only the copy plays. Had its handle still
    // pointed at the original cart, that cart would have moved and the copy's would have stayed at
    // 0.
    director.SetActive(false);
    Frames(6);
    EXPECT_FLOAT_EQ(copy->FindChild("Cart")->LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(director.FindChild("Cart")->LocalPosition().x, 0.0f);
}

}  // namespace
