/*
 * Checks the physics layer through a whole engine run: outlines traced from text grids, bodies
 * sliding on tiled walls, trigger calls, layer filtering, ray and circle queries, and positions
 * set from outside. The Physics fixture owns the run, creates named objects and advances time by
 * one fixed step per frame; Triggers extends it with a zone and a mover that start apart. Pusher
 * drives a body from inside the step, and TriggerLog gathers the calls an object hears until a
 * test takes them. Tests change objects first, then step, then read positions or logs, because the
 * effects show up during those frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/tile_wall_collider.h"
#include "support/has_value.h"

namespace {

using engine::Body;
using engine::Object;

/// Sets its body's velocity every fixed step, as the player's controller does.
class Pusher : public engine::Component {
public:
    explicit Pusher(glm::vec2 velocity) : velocity(velocity) {}
    // Public so a test can change the push midway: the layer test sets it to zero before
    // teleporting its mover, which would otherwise be driven on from its new place.
    glm::vec2 velocity;

protected:
    // Setting the velocity again in each fixed step keeps the body pressing on after a contact has
    // taken speed from it. The object must have a Body by its first fixed step.
    void OnFixedUpdate() override { GetObject().GetComponent<Body>()->SetVelocity(velocity); }
};

/// Notes trigger calls as "enter:other" and "exit:other".
class TriggerLog : public engine::Component {
public:
    std::vector<std::string> calls;
    // Hands over the calls gathered so far and leaves the log empty, so the next check sees just
    // what happened since this one.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

protected:
    // The name is copied into the entry, so the log can still be compared after the other object
    // is gone.
    void OnTriggerEnter(Object& other) override { calls.push_back("enter:" + other.Name()); }
    void OnTriggerExit(Object& other) override { calls.push_back("exit:" + other.Name()); }
};

using Calls = std::vector<std::string>;

struct Physics : ::testing::Test {
    // The position is set before the caller adds components, so bodies and colliders start out in
    // the right place. The object belongs to the world; the caller holds a reference.
    Object& Create(const std::string& name, glm::vec2 at) {
        Object& object = run.GetWorld().CreateObject(name);
        object.SetWorldPosition(glm::vec3(at, 0.0f));
        return object;
    }
    // Gives each frame exactly one fixed step of time, so a count converts directly to distance:
    // at 0.02 s a step, 10 steps at speed 1 cover 0.2 units.
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            run.Frame(engine::Clock::kFixedDeltaTime);
    }
    engine::PhysicsWorld& World() { return run.GetPhysics(); }

    engine::Run run;
};

// Counting corners catches outlines that keep needless points: the ten-cell row has 22 cell
// corners on its edge, yet must come out as 4.
TEST(WallOutlines, MergeCellsIntoOneLoopABlock) {
    const struct {
        std::vector<std::string> rows;
        std::vector<size_t> loopSizes;  // corners of each loop
    } cases[] = {
        {{"##########"}, {4}},            // a long wall is one rectangle, not ten
        {{"###", "#.#", "###"}, {4, 4}},  // a ring: its outside and its room
        {{"#.", ".#"}, {4, 4}},           // touching at a corner: two blocks
        {{"##.", "###"}, {6}},            // an L
    };
    for (const auto& c : cases) {
        const auto loops = engine::TraceWallOutlines(engine::WallGrid::FromRows(c.rows, "#"));
        std::vector<size_t> sizes;
        for (const auto& loop : loops)
            sizes.push_back(loop.size());
        // Sorted because the order in which loops are found is not part of what is tested.
        std::sort(sizes.begin(), sizes.end());
        EXPECT_EQ(sizes, c.loopSizes) << c.rows[0];
    }
    // The ring's outside runs counter-clockwise and its room clockwise: the wall is on the left of both.
    const auto ring = engine::TraceWallOutlines(engine::WallGrid::FromRows({"###", "#.#", "###"}, "#"));
    std::vector<int> windings;
    for (const auto& loop : ring) {
        // The shoelace sum gives twice the signed area, which stays a whole number: positive for a
        // counter-clockwise loop, negative for a clockwise one.
        int twiceArea = 0;
        for (size_t i = 0; i < loop.size(); ++i) {
            const glm::ivec2 a = loop[i], b = loop[(i + 1) % loop.size()];
            twiceArea += a.x * b.y - b.x * a.y;
        }
        windings.push_back(twiceArea);
    }
    std::sort(windings.begin(), windings.end());
    // The 3 x 3 outside has area 9, so 18; the one-cell room has area 1 and runs the other way, so
    // -2. Sorting puts the room first.
    EXPECT_EQ(windings, (std::vector<int>{-2, 18}));
}

TEST_F(Physics, BodiesSlideAlongATiledWallWithoutCatchingOnSeams) {
    // A floor of 40 one-unit cells (top at y = 0) and a wall of 40 cells standing on its left (x = 0).
    std::vector<std::string> rows(41, "#");
    rows.back() = std::string(40, '#');
    // The object's position is the grid's top left corner. With 41 rows the last one fills y 0 to
    // 1, and the column above it fills x 0 to 1, so movers rest against surfaces at y = 1 and x =
    // 1.
    Create("walls", {0.0f, 41.0f}).AddComponent<engine::TileWallCollider>(rows, 1.0f);

    const struct {
        const char* shape;
        glm::vec2 start;
        glm::vec2 push;  // pressed into the wall at an angle
    } cases[] = {
        {"circle along floor", {2.0f, 1.45f}, {4.0f, -1.5f}},
        {"box along floor", {2.0f, 1.45f}, {4.0f, -1.5f}},
        {"circle up wall", {1.45f, 3.0f}, {-1.5f, 4.0f}},
        {"box up wall", {1.45f, 3.0f}, {-1.5f, 4.0f}},
    };
    for (const auto& c : cases) {
        Object& mover = Create(c.shape, c.start);
        mover.AddComponent<Body>();
        if (std::string(c.shape).starts_with("circle"))
            mover.AddComponent<engine::CircleCollider>(0.4f);
        else
            mover.AddComponent<engine::BoxCollider>(glm::vec2(0.8f));
        mover.AddComponent<Pusher>(c.push);
        // The larger part of the push runs along the surface and the smaller part presses into it.
        // For {4, -1.5}, along is {1, 0} and the expected speed is 4.
        const glm::vec2 along = std::abs(c.push.x) > std::abs(c.push.y) ? glm::vec2(1, 0) : glm::vec2(0, 1);
        const float speed = glm::dot(c.push, along);
        // The mover starts 0.05 clear of the surface and closes in by 0.03 a step, so it lands
        // within a few steps. Measuring starts after that, leaving the landing out of the slowest
        // speed.
        Steps(10);  // settle against the wall
        float slowest = speed;
        for (int step = 0; step < 300; ++step) {
            const glm::vec2 before(mover.WorldPosition());
            Steps(1);
            const float moved = glm::dot(glm::vec2(mover.WorldPosition()) - before, along);
            // Keeps the worst single step, not the average, because a catch on one seam would
            // vanish in a mean over 300 steps.
            slowest = std::min(slowest, moved / engine::Clock::kFixedDeltaTime);
        }
        // Some twenty cell seams crossed; each would bump a box built of one shape a cell and cost it speed.
        EXPECT_GT(slowest, 0.99f * speed) << c.shape;
        // Swapping the two parts turns the along axis into the one pointing away from the surface.
        // Both shapes reach 0.4 from their centre, so a mover in touch with the wall has its
        // centre at 1 + 0.4 = 1.4.
        const glm::vec2 across(along.y, along.x);
        EXPECT_NEAR(glm::dot(glm::vec2(mover.WorldPosition()), across), 1.4f, 0.05f) << c.shape << " left the wall";
        // Movers for the same surface share a start position, so each must be gone before the next
        // is created.
        run.GetWorld().DestroyNow(mover);
    }
}

struct Triggers : Physics {
    // The objects already exist here, since their member initializers run before this body. The
    // two steps pass with the mover at x = 5, well outside the zone, which covers -1 to 1.
    Triggers() {
        zone.AddComponent<engine::BoxCollider>(glm::vec2(2.0f)).SetTrigger(true);
        zoneLog = &zone.AddComponent<TriggerLog>();
        mover.AddComponent<Body>();
        moverShape = &mover.AddComponent<engine::CircleCollider>(0.25f);
        moverLog = &mover.AddComponent<TriggerLog>();
        Steps(2);
    }
    // Puts the mover in the zone and uses up both enter calls, so a test can go on to look for
    // exits. Both logs must be empty and the mover outside beforehand, as the comparison is exact.
    void Inside() {
        mover.SetWorldPosition({0.5f, 0.0f, 0.0f});
        Steps(1);
        ASSERT_EQ(zoneLog->Take(), Calls{"enter:mover"});
        ASSERT_EQ(moverLog->Take(), Calls{"enter:zone"});
    }

    Object& zone = Create("zone", {0.0f, 0.0f});
    Object& mover = Create("mover", {5.0f, 0.0f});
    TriggerLog* zoneLog;
    TriggerLog* moverLog;
    engine::Collider* moverShape;
};

TEST_F(Triggers, EveryWayInRaisesEnterOnceOnBothObjects) {
    const struct {
        const char* way;
        std::function<void(Triggers&)> enter;
    } ways[] = {
        {"set position", [](Triggers& t) { t.mover.SetWorldPosition({0.5f, 0.0f, 0.0f}); }},
        {"teleport", [](Triggers& t) { t.mover.GetComponent<Body>()->Teleport({0.5f, 0.0f}); }},
        {"walk in", [](Triggers& t) { t.mover.GetComponent<Body>()->SetVelocity({-20.0f, 0.0f}); }},
        {"enable shape",
         [](Triggers& t) {
             // The shape is off while the mover is moved and stepped, so the enter can come from
             // nothing but switching it on again. The activate case works the same way.
             t.moverShape->SetEnabled(false);
             t.mover.SetWorldPosition({0.5f, 0.0f, 0.0f});
             t.Steps(1);
             t.moverShape->SetEnabled(true);
         }},
        {"activate",
         [](Triggers& t) {
             t.mover.SetActive(false);
             t.mover.SetWorldPosition({0.5f, 0.0f, 0.0f});
             t.Steps(1);
             t.mover.SetActive(true);
         }},
    };
    for (const auto& w : ways) {
        mover.SetActive(true);
        moverShape->SetEnabled(true);
        // Starts each way from outside the zone with empty logs. The mover's own exit from the
        // round before is not compared below, so it is dropped here.
        mover.GetComponent<Body>()->Teleport({5.0f, 0.0f});
        Steps(1);
        zoneLog->Take();
        moverLog->Take();
        w.enter(*this);
        // The walk covers 0.4 a step: after 10 steps the mover is at x = 1.0 and its 0.25 radius
        // reaches into the zone, and after 12 it is at 0.2.
        Steps(12);  // the walk arrives within these; it must then stay one enter
        // Without this stop the walking mover would go on to x = -1.8 in the next five steps,
        // leave by the far side and add an exit.
        mover.GetComponent<Body>()->SetVelocity({0.0f, 0.0f});
        Steps(5);
        EXPECT_EQ(zoneLog->Take(), Calls{"enter:mover"}) << w.way;
        EXPECT_EQ(moverLog->Take(), Calls{"enter:zone"}) << w.way;
        mover.GetComponent<Body>()->Teleport({5.0f, 0.0f});
        Steps(1);
        EXPECT_EQ(zoneLog->Take(), Calls{"exit:mover"}) << w.way;
    }
}

TEST_F(Triggers, EveryWayOutRaisesExit) {
    const struct {
        const char* way;
        std::function<void(Triggers&)> leave;
        Calls moverHears;  // a deactivated or destroyed object hears nothing
    } ways[] = {
        {"teleport away", [](Triggers& t) { t.mover.GetComponent<Body>()->Teleport({5.0f, 0.0f}); }, {"exit:zone"}},
        {"disable shape", [](Triggers& t) { t.moverShape->SetEnabled(false); }, {"exit:zone"}},
        {"disable body", [](Triggers& t) { t.mover.GetComponent<Body>()->SetEnabled(false); }, {"exit:zone"}},
        {"deactivate", [](Triggers& t) { t.mover.SetActive(false); }, {}},
    };
    for (const auto& w : ways) {
        Inside();
        w.leave(*this);
        Steps(2);
        EXPECT_EQ(zoneLog->Take(), Calls{"exit:mover"}) << w.way;
        EXPECT_EQ(moverLog->Take(), w.moverHears) << w.way;
        // Back to the start.
        mover.SetActive(true);
        moverShape->SetEnabled(true);
        mover.GetComponent<Body>()->SetEnabled(true);
        // Brings the mover back outside before stepping and emptying the logs, so whatever the
        // restoring raises is dropped and the next Inside starts clean.
        mover.GetComponent<Body>()->Teleport({5.0f, 0.0f});
        Steps(2);
        zoneLog->Take();
        moverLog->Take();
    }
    // Destroyed: heard at once, while the mover still exists to be named.
    Inside();
    run.GetWorld().Destroy(mover);
    EXPECT_TRUE(zoneLog->calls.empty());
    // A frame of zero length adds no time for physics, so the exit comes from the destruction
    // itself. The mover and its log must not be touched afterwards.
    run.Frame(0.0);  // destruction happens at the end of the frame
    EXPECT_EQ(zoneLog->Take(), Calls{"exit:mover"});
}

TEST_F(Triggers, KinematicMoversDoNotTouchStaticTriggers) {
    // The zone has no Body and so counts as static. The mover goes to the very spot where Inside,
    // with the body's default type, gets an enter.
    mover.GetComponent<Body>()->SetType(Body::Type::Kinematic);
    mover.SetWorldPosition({0.5f, 0.0f, 0.0f});
    Steps(3);
    EXPECT_TRUE(zoneLog->calls.empty());
}

TEST_F(Physics, IgnoredLayersPassThroughEachOtherAndRaiseNothing) {
    engine::PhysicsLayers& layers = World().Layers();
    layers.SetName(8, "Player");
    layers.SetName(9, "Wall");
    const int player = layers.FromName("Player"), wall = layers.FromName("Wall");
    ASSERT_EQ(player, 8);

    Object& block = Create("block", {3.0f, 0.0f});
    block.SetLayer(wall);
    block.AddComponent<engine::BoxCollider>(glm::vec2(1.0f, 10.0f));
    // The sensor covers y 2 to 4, while the mover walks along y = 0 with radius 0.5, so they stay
    // apart until the teleport below.
    Object& sensor = Create("sensor", {0.0f, 3.0f});
    sensor.SetLayer(wall);
    sensor.AddComponent<engine::CircleCollider>(1.0f).SetTrigger(true);
    auto& sensorLog = sensor.AddComponent<TriggerLog>();
    Object& mover = Create("mover", {0.0f, 0.0f});
    mover.SetLayer(player);
    mover.AddComponent<Body>();
    mover.AddComponent<engine::CircleCollider>(0.5f);
    auto& push = mover.AddComponent<Pusher>(glm::vec2(5.0f, 0.0f));

    Steps(50);  // pressed against the block by now
    // The block's near face is at 3 - 0.5 = 2.5, which stops a circle of radius 0.5 at x = 2.0.
    // Unhindered, 50 steps at speed 5 would reach x = 5.
    EXPECT_NEAR(mover.WorldPosition().x, 2.0f, 0.02f);

    World().IgnoreLayerCollision(player, wall, true);  // the body already touches the wall
    // Asked with the layers swapped, since the rule holds for the pair whichever comes first.
    EXPECT_TRUE(World().GetIgnoreLayerCollision(wall, player));
    // 30 steps at 0.1 each carry the mover from 2 to about 5, past the block's middle; a contact
    // left over from before would hold it at 2.
    Steps(30);
    EXPECT_GT(mover.WorldPosition().x, 4.0f) << "passed through the block";
    push.velocity = {0.0f, 0.0f};
    mover.GetComponent<Body>()->Teleport({0.0f, 3.0f});  // into the sensor
    Steps(3);
    EXPECT_TRUE(sensorLog.calls.empty());

    World().IgnoreLayerCollision(player, wall, false);
    // The mover has not moved since it was put into the sensor, so lifting the rule must by itself
    // make the overlap count.
    Steps(1);
    EXPECT_EQ(sensorLog.Take(), Calls{"enter:mover"});
}

TEST_F(Physics, RaysAndCirclesFindShapesByLayer) {
    World().Layers().SetName(9, "Wall");
    const uint32_t wallMask = World().Layers().Mask({"Wall"});
    Object& near = Create("near", {3.0f, 0.0f});
    near.AddComponent<engine::BoxCollider>(glm::vec2(1.0f));
    Object& tiles = Create("tiles", {6.0f, 2.0f});  // a 4 x 4 block of cells from x 6 to 10, y -2 to 2
    tiles.SetLayer(9);
    tiles.AddComponent<engine::TileWallCollider>(std::vector<std::string>(4, "####"), 1.0f);
    Object& zone = Create("zone", {1.0f, 0.0f});
    zone.AddComponent<engine::CircleCollider>(0.5f).SetTrigger(true);
    // A step passes before the first query, so the shapes just added have been through a world
    // update.
    Steps(1);

    const auto first = World().RayCast({0.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_HAS_VALUE(first);
    // The zone comes first, at 1 - 0.5 = 0.5, because rays hit triggers unless told otherwise.
    EXPECT_EQ(&first->collider->GetObject(), &zone);
    EXPECT_NEAR(first->distance, 0.5f, 1e-3f);

    // The last argument leaves triggers out, so the ray passes the zone and meets the box at 3 -
    // 0.5 = 2.5. The direction has length 2, which must not shift the hit point.
    const auto solid =
        World().RayCast({0.0f, 0.0f}, {2.0f, 0.0f}, engine::PhysicsWorld::kUnlimited, engine::kAllLayers, false);
    ASSERT_HAS_VALUE(solid);
    EXPECT_EQ(&solid->collider->GetObject(), &near);
    EXPECT_NEAR(solid->point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(solid->normal.x, -1.0f, 1e-3f);

    const auto walls = World().RayCast({0.0f, 0.0f}, {1.0f, 0.0f}, engine::PhysicsWorld::kUnlimited, wallMask);
    ASSERT_HAS_VALUE(walls);
    EXPECT_EQ(&walls->collider->GetObject(), &tiles);
    EXPECT_NEAR(walls->distance, 6.0f, 1e-3f);
    EXPECT_FALSE(World().RayCast({0.0f, 0.0f}, {1.0f, 0.0f}, 5.0f, wallMask)) << "beyond the ray's reach";

    const auto all = World().RayCastAll({0.0f, 0.0f}, {1.0f, 0.0f});
    std::vector<std::string> names;
    for (const auto& hit : all)
        names.push_back(hit.collider->GetObject().Name());
    // Nearest first, and one hit for the tile wall although the ray crosses four of its cells.
    EXPECT_EQ(names, (std::vector<std::string>{"zone", "near", "tiles"}));

    auto overlapping = [&](glm::vec2 center, float radius, uint32_t mask) {
        std::vector<std::string> found;
        for (const auto* collider : World().OverlapCircle(center, radius, mask))
            found.push_back(collider->GetObject().Name());
        // Sorted so the comparison does not depend on the order in which the world reports
        // overlaps.
        std::sort(found.begin(), found.end());
        return found;
    };
    // The circle is 2 units from the nearest edge, so a wall made of bare outlines would be missed
    // here.
    EXPECT_EQ(overlapping({8.0f, 0.0f}, 0.1f, engine::kAllLayers), std::vector<std::string>{"tiles"})
        << "deep inside a thick wall";
    // The circle spans x 1.4 to 2.6, just reaching the zone, which ends at 1.5, and the box, which
    // starts at 2.5.
    EXPECT_EQ(overlapping({2.0f, 0.0f}, 0.6f, engine::kAllLayers), (std::vector<std::string>{"near", "zone"}));
    EXPECT_TRUE(overlapping({2.0f, 0.0f}, 0.6f, wallMask).empty());
    EXPECT_TRUE(overlapping({4.5f, 3.0f}, 0.4f, engine::kAllLayers).empty());
}

TEST_F(Physics, ABodyTakesUpAPositionSetFromOutside) {
    Object& mover = Create("mover", {0.0f, 0.0f});
    auto& body = mover.AddComponent<Body>();
    mover.AddComponent<engine::CircleCollider>(0.5f);
    body.SetVelocity({1.0f, 0.0f});
    Steps(10);
    EXPECT_NEAR(mover.WorldPosition().x, 0.2f, 1e-4f);
    mover.SetWorldPosition({5.0f, 5.0f, 2.0f});  // a tween or a script moves the object
    Steps(1);
    // The new position is taken as the start of the step and the velocity is kept: 5 + 1 x 0.02 =
    // 5.02.
    EXPECT_NEAR(mover.WorldPosition().x, 5.02f, 1e-4f);
    EXPECT_NEAR(mover.WorldPosition().y, 5.0f, 1e-4f);
    // Compared exactly, because the physics is flat and must hand z back untouched.
    EXPECT_EQ(mover.WorldPosition().z, 2.0f);
    // Halfway between 5.00 and 5.02. Blending from the place before the jump, 0.2, would give 2.61
    // and draw the object sweeping across the scene.
    EXPECT_NEAR(body.DrawnPosition(0.5f).x, 5.01f, 1e-4f);
}

}  // namespace
