#include "gameplay/camera/scene_helpers.h"

#include <gtest/gtest.h>

#include "gameplay/player/player_room.h"

namespace game {
namespace {

template <class T>
T& Field(engine::Run& run, engine::Component& component, const char* name) {
    const auto* info = run.GetRegistry().ClassOf(component);
    return *static_cast<T*>(info->FindField(name, &component)->address);
}

TEST(SoundRefDistance, LoudInsideTheNearRadiusSilentBeyondTheFar) {
    const struct {
        float distance;
        float volume;
    } cases[] = {{0.0f, 0.8f}, {5.0f, 0.8f}, {10.0f, 0.4f}, {15.0f, 0.0f}, {40.0f, 0.0f}};
    for (const auto& c : cases) {
        test::PlayerRoom room;
        engine::Object& speaker = room.run.GetWorld().CreateObject("Radio");
        speaker.SetWorldPosition({6.0f + c.distance, 6.0f, 0.0f});
        auto& sound = speaker.AddComponent<SoundRefDistance>();
        Field<float>(room.run, sound, "_volume") = 0.8f;
        room.Seconds(0.05f);
        EXPECT_NEAR(sound.Volume(), c.volume, 1e-5f) << c.distance;
    }
}

TEST(AutoMovement, SwaysOnASineAndStandsStillWithoutAnInterval) {
    for (const float interval : {1.0f, 0.0f}) {
        test::GameplayRun t;
        engine::Object& lamp = t.run.GetWorld().CreateObject("Lamp");
        auto& move = lamp.AddComponent<AutoMovement>();
        move.Data().MovementValue = {2.0f, 0.0f, 0.0f};
        move.Data().TimePerInterval = interval;
        t.run.Advance(0.5);
        const float expected = interval > 0 ? 2.0f * std::sin(t.run.GetClock().Time() - 1.0f / 60.0f) : 0.0f;
        EXPECT_NEAR(lamp.LocalPosition().x, expected, 0.05f) << interval;
    }
}

TEST(RuntimeObj, RaisesOnlyWhenThePointChangesSide) {
    test::PlayerRoom room;
    engine::Object& checker = room.run.GetWorld().CreateObject("Checker");
    checker.SetWorldPosition({6.0f, 8.0f, 0.0f});
    engine::Object& holder = room.run.GetWorld().CreateObject("Side");
    auto& side = holder.AddComponent<RuntimeObj>();
    Field<engine::Handle<engine::Object>>(room.run, side, "_pointChecker") = checker.Self();
    std::vector<int> sides;
    auto sub = side.SideChanged().Subscribe([&](int s) { sides.push_back(s); });
    room.Seconds(0.1f);
    EXPECT_TRUE(sides.empty());  // never at the first frame
    checker.SetWorldPosition({6.0f, 4.0f, 0.0f});
    room.Seconds(0.1f);
    checker.SetWorldPosition({6.0f, 3.0f, 0.0f});
    room.Seconds(0.1f);
    EXPECT_EQ(sides, std::vector<int>{1});
}

TEST(Sector, HoldsPointsWithinItsOpeningAndRadius) {
    test::GameplayRun t;
    engine::Object& apex = t.run.GetWorld().CreateObject("Eye");
    Sector sector;
    sector.transform = apex.Self();
    sector.radius = 3.0f;
    sector.angle = 90.0f;
    const struct {
        glm::vec3 point;
        bool inside;
    } cases[] = {
        {{0, 2, 0}, true}, {{1, 1.5f, 0}, true}, {{2, 1, 0}, false}, {{0, 3.5f, 0}, false}, {{0, -1, 0}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(sector.InsideSector(c.point), c.inside) << c.point.x << ", " << c.point.y;
    EXPECT_NEAR(sector.LocalRightPoint().x, -3.0f * std::sqrt(0.5f), 1e-5f);  // turning up by +45° goes left
}

}  // namespace
}  // namespace game
