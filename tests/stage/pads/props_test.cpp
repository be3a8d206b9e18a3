/*
 * Runs two stage props, Cage and DynamicObject, in a simulated StageRoom and checks their
 * movement, their events and their effect on navigation. Events are observed through marker
 * objects: a test fills an event field with a SetActive(false) call on a marker, so an inactive
 * marker proves that the event was raised. Fields are set first, then Phase, Frame or Seconds
 * moves the room on. The last test also waits for a navigation rebuild on a real worker, so it
 * depends on wall time as well as on frames.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/navigation/nav_surface.h"
#include "engine/registry/scene_event.h"
#include "stage/props/cage.h"
#include "stage/props/dynamic_object.h"
#include "stage/stage_room.h"

namespace game {
namespace {

using test::StageRoom;

// The event holds one call aimed at the marker through its handle. Raising it twice looks the same
// as raising it once, so a test that wants to see a repeat must switch the marker on again in
// between.
engine::SceneEvent Deactivates(engine::Object& marker) {
    engine::SceneEvent event;
    event.calls.push_back({marker.Self(), "", "SetActive", {engine::OperationArg::Kind::Bool, false}});
    return event;
}

TEST(Cage, LiftsAwayAtTheHuntAndIsGoneForLaterPhases) {
    StageRoom room;
    engine::Object& object = room.Spawn("templates/stage/items/cage", {3, 9, 0});
    // The handle can still be asked after the cage is destroyed. `object` is a plain reference and
    // must not be read once the handle is false.
    const engine::Handle<engine::Object> cage = object.Self();
    engine::Object& marker = room.run.GetWorld().CreateObject("Released");
    room.SetField(room.Get<Cage>(object), "onRelease", Deactivates(marker));
    room.Setup(E_Mode::Hide);
    room.Phase(E_Phase::Prepare);
    room.Seconds(1.0f);
    EXPECT_TRUE(marker.ActiveSelf());
    EXPECT_EQ(object.WorldPosition(), glm::vec3(3, 9, 0));

    room.Phase(E_Phase::Hide);
    EXPECT_FALSE(marker.ActiveSelf());
    // The cage started at y 9, so these bounds ask for a rise of 0.5 to 10 units while it still
    // exists. They prove the lift without fixing its curve.
    room.Seconds(0.25f);
    ASSERT_TRUE(cage);
    EXPECT_GT(object.WorldPosition().y, 9.5f);
    EXPECT_LT(object.WorldPosition().y, 19.0f);
    room.Phase(E_Phase::Hide);  // a second entry while lifting changes nothing
    room.Seconds(0.3f);
    EXPECT_FALSE(cage);
    // Nothing is left to assert here: the check is that later phases run through with the cage
    // gone.
    room.Phase(E_Phase::Hide);
    room.Phase(E_Phase::Angry);
}

/// Counts how often a marker object is switched off by an event.
struct Counter {
    explicit Counter(StageRoom& room, const char* name) : marker(room.run.GetWorld().CreateObject(name)) {}
    engine::SceneEvent Event() { return Deactivates(marker); }
    /// Whether it was switched off since the last look.
    bool Hit() {
        // Looking also re-arms the marker, so each call covers only the time since the previous
        // one. Several raises between two looks read as one hit.
        const bool hit = !marker.ActiveSelf();
        marker.SetActive(true);
        return hit;
    }
    // A reference into the room's world, so the room must outlive the counter.
    engine::Object& marker;
};

TEST(DynamicObject, ComparesThePlayerWithItsPointEveryFrame) {
    // The point lies at (6, 6) and each axis case moves the player along one axis only. With
    // Bottom_Top and the player at (6, 5), y is below 6, so negaPos is raised and posiPos is not.
    const struct {
        DynamicObject::CompareType type;
        glm::vec3 player;
        bool nega, posi;
    } cases[] = {
        {DynamicObject::CompareType::Bottom_Top, {6, 5, 0}, true, false},
        {DynamicObject::CompareType::Bottom_Top, {6, 7, 0}, false, true},
        {DynamicObject::CompareType::Left_Right, {5, 6, 0}, true, false},
        {DynamicObject::CompareType::Left_Right, {7, 6, 0}, false, true},
        {DynamicObject::CompareType::Trigger2Move, {5, 5, 0}, false, true},
        {DynamicObject::CompareType::None, {5, 5, 0}, false, false},
    };
    for (const auto& c : cases) {
        StageRoom room;
        Counter prepare(room, "Prepare"), nega(room, "Nega"), posi(room, "Posi");
        engine::World& world = room.run.GetWorld();
        engine::Object& point = world.CreateObject("Point");
        point.SetWorldPosition({6, 6, 0});
        // Created detached so that all fields are in place before the object joins the scene and
        // runs its first frame.
        engine::Object& object = world.CreateDetached("Dynamic");
        auto& dynamic = object.AddComponent<DynamicObject>();
        room.SetField(dynamic, "_compareType", c.type);
        room.SetField(dynamic, "_comparePoint", point.Self());
        room.SetField(dynamic, "prepare", prepare.Event());
        room.SetField(dynamic, "negaPos", nega.Event());
        room.SetField(dynamic, "posiPos", posi.Event());
        world.AddToScene(object, world.ActiveScene());
        room.player->GetObject().SetWorldPosition(c.player);
        room.Frame();
        EXPECT_TRUE(prepare.Hit());
        for (int frame = 0; frame < 3; ++frame) {  // raised on every frame, not only on a change
            room.Frame();
            // The first look may still see a raise from the frame before the loop. The two later
            // looks can only succeed if the event was raised again.
            EXPECT_EQ(nega.Hit(), c.nega) << static_cast<int>(c.type) << " frame " << frame;
            EXPECT_EQ(posi.Hit(), c.posi) << static_cast<int>(c.type) << " frame " << frame;
            EXPECT_FALSE(prepare.Hit());
        }
    }
}

TEST(DynamicObject, MovesToItsTargetFacingItAndRebuildsTheNavigationOnArrival) {
    StageRoom room;
    // The room's navigation surface is the stage object the stages name "NavMeshSurface".
    room.surface->GetObject().AddComponent<StageObject>();
    engine::Object& shelf = room.Spawn("templates/stage/items/sliding_shelf", {6, 8, 0});
    auto& slide = room.Get<DynamicObject>(shelf);
    slide.SetMoveTarget({9, 8, 0});
    // Taken before the slide, because the finished rebuild is recognised by this number having
    // grown.
    const uint64_t generation = room.surface->Generation();
    room.Frame();
    EXPECT_EQ(shelf.WorldPosition(), glm::vec3(6, 8, 0)) << "the player is still below the sensor line";

    room.player->GetObject().SetWorldPosition({6, 9, 0});
    room.Frame();
    room.Seconds(0.7f);
    // The slide covers 3 units in 1.4 s. After 0.7 s and one frame that is 6 + 3 * 0.717 / 1.4,
    // about 7.54. The tolerance of 0.1 allows for nearly three frames of travel.
    EXPECT_NEAR(shelf.WorldPosition().x, 6.0f + 3.0f * (0.7f + 1.0f / 60.0f) / 1.4f, 0.1f) << "linear";
    EXPECT_NEAR(shelf.WorldEuler().z, -90.0f, 1e-3f) << "its up axis along the way";
    room.Seconds(0.8f);
    EXPECT_EQ(shelf.WorldPosition(), glm::vec3(9, 8, 0));
    EXPECT_EQ(room.sounds, std::vector<std::string>{"Door"});
    // The rebuild runs on a worker: frames go on until its mesh is in place (at most 30 s of wall time, for a loaded
    // machine under the sanitizers).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The generation test keeps the loop going while no build is under way but the old mesh is
    // still current. On a timeout the loop ends and the next expectation fails instead of the test
    // hanging.
    while ((room.surface->IsBuilding() || room.surface->Generation() == generation) &&
           std::chrono::steady_clock::now() < deadline)
        room.Frame();
    EXPECT_GT(room.surface->Generation(), generation);
    EXPECT_TRUE(room.surface->LastBuild().onWorker);
    EXPECT_FALSE(shelf.FindChild("Sensor")->ActiveSelf()) << "the slide starts once";

    // A stage without the surface only says so.
    room.run.GetWorld().DestroyNow(room.surface->GetObject());
    engine::LogCapture log;
    slide.CaculatenavMap();
    EXPECT_TRUE(log.Contains("[DynamicObject] No \"NavMeshSurface\" to rebuild", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace game
