/*
 * Runs agents over navigation meshes built from small text maps and checks where they end up. A
 * test calls Map() to make the walls and the surface, then Agent() to put a walker on it, and
 * steps game time with run.Frame() or run.Advance(). WalkTo() also checks on each frame that the
 * agent is not inside a wall tile. The last test rebuilds the mesh on a worker thread while an
 * agent stands on the old one.
 */
#include "engine/navigation/navigation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_surface.h"
#include "engine/physics/tile_wall_collider.h"
#include "support/has_value.h"

namespace {

using engine::NavAgent;
using engine::Object;

// A 20 x 20 map of one-unit cells covering x and y from 0 to 20: cell (c, r) spans x c..c+1, y 19-r..20-r.
std::vector<std::string> OpenMap() {
    return std::vector<std::string>(20, std::string(20, '.'));
}
// Rows count downwards while y goes up: cell (5, 8) has its middle at (5.5, 11.5), and row 0 lies
// at y = 19.5.
glm::vec2 CellCenter(int column, int row) {
    return {column + 0.5f, 19.5f - row};
}
// A U open at the top: arms at columns 5 and 14 from row 4, bottom along row 12.
std::vector<std::string> UMap() {
    auto rows = OpenMap();
    // In world units the arms reach from y = 16 down to y = 7, and the bottom fills y = 7 to 8
    // between x = 5 and x = 15.
    for (int r = 4; r <= 12; ++r)
        rows[r][5] = rows[r][14] = '#';
    for (int c = 5; c <= 14; ++c)
        rows[12][c] = '#';
    return rows;
}
// A sealed room: a ring of walls on columns and rows 8 to 12, three cells open inside.
std::vector<std::string> RoomMap() {
    auto rows = OpenMap();
    // One index draws all four sides, so the corners are written twice. Cells 9 to 11 stay open
    // both ways.
    for (int i = 8; i <= 12; ++i)
        rows[8][i] = rows[12][i] = rows[i][8] = rows[i][12] = '#';
    return rows;
}

struct Navigation : ::testing::Test {
    // Pass build = false to add areas before the first Build(). A failed ASSERT here only leaves
    // this function, not the test that called it.
    void Map(std::vector<std::string> rows, bool build = true) {
        Object& walls = run.GetWorld().CreateObject("walls");
        // The map hangs down from its object's position, so the object goes to the top left
        // corner, (0, 20), to cover y from 0 to 20.
        walls.SetWorldPosition({0.0f, 20.0f, 0.0f});
        tiles = &walls.AddComponent<engine::TileWallCollider>(std::move(rows), 1.0f);
        surface = &run.GetWorld().CreateObject("surface").AddComponent<engine::NavSurface>(engine::Rect{0, 0, 20, 20});
        if (build) ASSERT_TRUE(surface->Build());
    }
    // The height of 1.5 is there to be checked later: walking in the plane must leave z alone.
    // Call Map() first if the agent is to start on a mesh.
    NavAgent& Agent(glm::vec2 at) {
        Object& object = run.GetWorld().CreateObject("agent");
        object.SetWorldPosition(glm::vec3(at, 1.5f));
        return object.AddComponent<NavAgent>();
    }
    glm::vec2 At(const NavAgent& agent) const { return glm::vec2(agent.GetObject().WorldPosition()); }
    // A point outside the map has no cell and counts as open.
    bool InWall(glm::vec2 point) const {
        const auto cell = tiles->CellAt(point);
        return cell && tiles->IsWall(cell->x, cell->y);
    }
    /// Runs frames until the agent is within `near` of `goal`, for at most `seconds` of game time.
    bool WalkTo(const NavAgent& agent, glm::vec2 goal, float seconds, float near = 0.05f) {
        // Time is counted in frames of 1/60, not by the clock, so 30 seconds are about 1800 steps
        // however fast the machine is. Arrival is tested after each step, so at least one frame
        // runs even if the agent starts at the goal.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            run.Frame(1.0 / 60.0);
            EXPECT_FALSE(InWall(At(agent))) << "walked into a wall at " << At(agent).x << ", " << At(agent).y;
            if (glm::distance(At(agent), goal) < near) return true;
        }
        return false;
    }

    engine::Run run;
    // Both point at components of objects in run's world and stay null until Map() has run.
    engine::TileWallCollider* tiles = nullptr;
    engine::NavSurface* surface = nullptr;
};

TEST_F(Navigation, AnAgentWalksRoundAUShapedWall) {
    Map(UMap());
    NavAgent& agent = Agent({10.0f, 12.0f});
    agent.GetObject().SetLocalEuler({0.0f, 0.0f, 30.0f});
    const glm::vec2 goal{10.0f, 5.0f};  // straight below, behind the U's bottom

    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_FALSE(agent.PathPartial());
    EXPECT_TRUE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    // The agent's own figure is compared with a separate query from the same place, taken before
    // any frame has moved it.
    const float planned = run.GetNavigation().FindPath(At(agent), goal).Length();
    EXPECT_NEAR(agent.RemainingDistance(), planned, 1e-3f);
    // Round the left arm the corners are about (6, 16), (5, 16) and (5, 7): 5.7 + 1 + 9 + 5.4
    // makes some 21 units, and the agent's radius adds a little. 17 leaves room below that and is
    // still far above the straight 7.
    EXPECT_GT(planned, 17.0f) << "out over an arm and back, not through the wall (7 units)";

    ASSERT_TRUE(WalkTo(agent, goal, 30.0f));
    // WalkTo() returns as soon as the agent is within 0.05, perhaps still moving. The extra time
    // lets it finish, so that the path is gone and the velocity has dropped to zero.
    run.Advance(0.2);
    EXPECT_LT(glm::distance(At(agent), goal), 0.05f);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_LT(glm::length(agent.Velocity()), 1e-3f);
    EXPECT_EQ(agent.GetObject().LocalEuler(), glm::vec3(0.0f, 0.0f, 30.0f)) << "agents never turn their object";
    EXPECT_EQ(agent.GetObject().WorldPosition().z, 1.5f);
}

TEST_F(Navigation, AnAgentStopsAtTheNearestPointToAnUnreachableGoal) {
    Map(RoomMap());
    NavAgent& agent = Agent({3.0f, 9.5f});
    const glm::vec2 goal = CellCenter(10, 10);  // inside the sealed room
    // A goal that can't be reached is still accepted. Only PathPartial() tells that the path ends
    // short of it.
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.PathPartial());
    run.Advance(8.0);
    // The room's outer faces are 2.5 units from its middle; the agent keeps its radius (0.25) from them.
    const float left = glm::distance(At(agent), goal);
    // The goal is (10.5, 9.5), level with the agent's start, so it meets the left face at x = 8
    // and should rest 2.5 + 0.25 = 2.75 units away.
    EXPECT_GT(left, 2.7f);
    EXPECT_LT(left, 3.0f);
    const glm::vec2 rest = At(agent);
    run.Advance(1.0);
    EXPECT_EQ(At(agent), rest) << "it stays there";
}

TEST_F(Navigation, SettingADestinationKeepsTheStopFlagAndWarpDropsThePath) {
    Map(UMap());
    NavAgent& agent = Agent({2.0f, 2.0f});
    // Stopped before it has a path: the destination must still be planned, but not walked until
    // the flag is cleared.
    agent.SetStopped(true);
    ASSERT_TRUE(agent.SetDestination({18.0f, 2.0f}));
    EXPECT_TRUE(agent.IsStopped());
    run.Advance(1.0);
    EXPECT_EQ(At(agent), glm::vec2(2.0f, 2.0f));
    EXPECT_NEAR(agent.RemainingDistance(), 16.0f, 1e-3f);

    agent.SetStopped(false);
    run.Advance(1.0);
    EXPECT_GT(At(agent).x, 3.5f);
    // At least 1.5 of the 16 units must be gone, matching the x of 3.5 above.
    EXPECT_LT(agent.RemainingDistance(), 14.5f);

    ASSERT_TRUE(agent.Warp({2.0f, 18.0f}));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_EQ(At(agent), glm::vec2(2.0f, 18.0f));
    run.Advance(1.0);
    EXPECT_EQ(At(agent), glm::vec2(2.0f, 18.0f)) << "no path left to follow";

    // A refused warp must leave the agent where it was.
    EXPECT_FALSE(agent.Warp({60.0f, 60.0f})) << "no mesh there";
    EXPECT_EQ(At(agent), glm::vec2(2.0f, 18.0f));
}

TEST_F(Navigation, AgentsSnapToTheMeshAndCallsOffItAreHarmless) {
    Map(UMap());
    // Enabled inside the left arm of the U: put beside it.
    NavAgent& snapped = Agent(CellCenter(5, 8) + glm::vec2(-0.3f, 0.0f));
    // It was created at (5.2, 11.5), inside the wall that spans x = 5 to 6. Keeping its radius
    // from the left face puts it near x = 4.75, about 0.75 from the cell's middle.
    EXPECT_TRUE(snapped.IsOnNavMesh());
    EXPECT_FALSE(InWall(At(snapped)));
    EXPECT_LT(glm::distance(At(snapped), CellCenter(5, 8)), 1.0f);

    // Far outside the 20 x 20 surface, so there is no mesh to snap to. Each call must fail and the
    // agent must stay put.
    NavAgent& lost = Agent({60.0f, 60.0f});
    EXPECT_FALSE(lost.IsOnNavMesh());
    EXPECT_FALSE(lost.SetDestination({2.0f, 2.0f}));
    EXPECT_FALSE(lost.Warp({61.0f, 60.0f}));
    EXPECT_FALSE(lost.HasPath());
    run.Advance(0.5);
    EXPECT_EQ(At(lost), glm::vec2(60.0f, 60.0f));

    // The same calls on a disabled agent: those that return a result say false, and the others
    // must simply do no harm.
    snapped.SetEnabled(false);
    EXPECT_FALSE(snapped.SetDestination({2.0f, 2.0f}));
    EXPECT_FALSE(snapped.Warp({2.0f, 2.0f}));
    snapped.SetStopped(true);
    snapped.ResetPath();
    run.Advance(0.5);

    // A position given from outside is taken up: the lost agent is carried onto the mesh and walks on.
    lost.GetObject().SetWorldPosition({2.0f, 2.0f, 0.0f});
    // The new position is taken up during a frame, so one has to run before the agent counts as on
    // the mesh.
    run.Frame(1.0 / 60.0);
    EXPECT_TRUE(lost.IsOnNavMesh());
    ASSERT_TRUE(lost.SetDestination({2.0f, 18.0f}));
    run.Advance(1.0);
    lost.GetObject().SetWorldPosition({18.0f, 2.0f, 0.0f});  // moved mid-walk, as a teleport does
    // No new SetDestination() here: the agent has to find its way to the old goal from (18, 2),
    // with the U in between.
    ASSERT_TRUE(WalkTo(lost, {2.0f, 18.0f}, 20.0f));
}

TEST_F(Navigation, SamplingFindsTheNearestPointOnTheAskedAreas) {
    Map(UMap(), false);
    // Areas are set before Build(), which is why Map() was told not to build.
    surface->AddArea({0.0f, 0.0f, 4.0f, 4.0f}, 1);
    ASSERT_TRUE(surface->Build());
    const engine::Navigation& navigation = run.GetNavigation();

    const glm::vec2 inWall = CellCenter(5, 8);
    const auto found = navigation.SamplePosition(inWall, 1.0f);
    ASSERT_HAS_VALUE(found);
    EXPECT_NEAR(glm::distance(*found, inWall), 0.75f, 0.05f) << "half a cell plus the agent's radius";
    // The nearest free point is 0.5 + 0.25 = 0.75 away, so a search radius of 1 finds it and 0.5
    // does not.
    EXPECT_FALSE(navigation.SamplePosition(inWall, 0.5f));

    // Bit n of the mask admits area n: unmarked ground is area 0, the square added above is area
    // 1.
    const uint32_t ground = 1u << 0, marked = 1u << 1;
    const auto inArea = navigation.SamplePosition({6.0f, 2.0f}, 5.0f, marked);
    ASSERT_HAS_VALUE(inArea);
    EXPECT_NEAR(inArea->x, 4.0f, 0.15f) << "the marked square's edge";
    const auto outside = navigation.SamplePosition({2.0f, 2.0f}, 5.0f, ground);
    ASSERT_HAS_VALUE(outside);
    // From the middle of the marked square, the nearest unmarked ground is 2 units off, past its
    // right or top edge.
    EXPECT_NEAR(glm::distance(*outside, {2.0f, 2.0f}), 2.0f, 0.15f);
    // An empty mask admits no area, even with mesh right under the point.
    EXPECT_FALSE(navigation.SamplePosition({2.0f, 2.0f}, 5.0f, 0u));
}

// Builds on a real worker thread: the ThreadSanitizer run picks suites named Threaded.
using ThreadedNavigation = Navigation;

TEST_F(ThreadedNavigation, ARebuildOpensAGapWhileTheOldMeshServes) {
    Map(RoomMap());
    NavAgent& agent = Agent({3.0f, 9.5f});
    const glm::vec2 goal = CellCenter(10, 10);
    ASSERT_TRUE(agent.SetDestination(goal));
    run.Advance(6.0);
    ASSERT_TRUE(agent.PathPartial());
    const glm::vec2 waiting = At(agent);

    auto rows = RoomMap();
    rows[10][8] = '.';  // a door in the left wall, facing the agent
    // Changes the tiles only. The agent goes on using the old mesh, in which the room is still
    // sealed, until the rebuild arrives.
    tiles->SetMap(rows, 1.0f);
    surface->BuildAsync();
    EXPECT_TRUE(surface->IsBuilding());
    // The worker runs in real time, not game time, so the limit is taken from the steady clock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int framesWhileBuilding = 0;
    while (surface->IsBuilding() && std::chrono::steady_clock::now() < deadline) {
        run.Frame(1.0 / 60.0);
        ++framesWhileBuilding;
        EXPECT_TRUE(agent.IsOnNavMesh());
        EXPECT_LT(glm::distance(At(agent), waiting), 0.01f) << "the old mesh still holds the agent";
    }
    ASSERT_FALSE(surface->IsBuilding());
    EXPECT_GE(framesWhileBuilding, 1) << "the new mesh arrives at a frame's start, never inside the call";
    EXPECT_TRUE(surface->LastBuild().onWorker);

    // The destination was set before the door existed and is not set again, so the agent itself
    // must replan on the new mesh.
    ASSERT_TRUE(WalkTo(agent, goal, 10.0f));
    EXPECT_FALSE(agent.PathPartial());
}

}  // namespace
