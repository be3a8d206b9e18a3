/*
 * Walks a player over a grid of cells and checks what the tracker records and what the visualiser
 * draws from it. In each frame the tracker finds the cell under the player, adds the frame's time
 * to that cell's stay and counts entries; the visualiser reads the tracker's bounds and blocks to
 * build a line mesh and a label for each visited cell. Both are idle until switched on, through
 * IsTracking and SetVisualize. With frames of 0.1 s, expected stays can be counted by hand. The
 * last two tests render the overlay to a picture and check the authored template.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/scene_builder.h"
#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/texture.h"
#include "engine/ui/text/text.h"
#include "stage/grid/grid_block_tracker.h"
#include "stage/grid/runtime_grid_visualizer.h"
#include "stage/stage_content_run.h"

namespace game {
namespace {

// The fixture picks the roots by position, so the order of these three objects matters.
constexpr const char* kScene = R"({"objects": [
  {"name": "Player", "id": "player"},
  {"name": "Tracker", "id": "tracker", "components": [
    {"class": "game::GridBlockTracker", "fields": {"_tracker": "#player"}}]},
  {"name": "Visualiser", "components": [
    {"class": "game::RuntimeGridVisualizer",
     "fields": {"_tracker": {"object": "#tracker", "class": "game::GridBlockTracker"}}}]}
]})";

/// A player walking over the default 20 x 20 bounds in cells of 2, in frames of a tenth of a second.
struct Grid : ::testing::Test {
    Grid() {
        auto roots = test::BuildScene(t.run, kScene);
        player = roots[0];
        tracker = roots[1]->GetComponent<GridBlockTracker>();
        visualiser = roots[2]->GetComponent<RuntimeGridVisualizer>();
    }
    // Places the player first and then runs the frames, so all the time goes to the new cell:
    // StandAt({1, 1}, 5) gives cell (0, 0) half a second.
    void StandAt(glm::vec2 at, int frames = 1) {
        player->SetWorldPosition({at, 0});
        for (int i = 0; i < frames; ++i)
            t.run.Frame(0.1);
    }
    // Finds the record of a cell, or null if it was never visited. The pointer is borrowed from
    // the tracker's list, so don't use it after ClearTimes.
    const BlockInfo* Block(glm::ivec2 id) const {
        for (const auto& block : tracker->BlockInfos())
            if (block->Id == id) return block.get();
        return nullptr;
    }

    test::StageContentRun t;
    engine::Object* player = nullptr;
    GridBlockTracker* tracker = nullptr;
    RuntimeGridVisualizer* visualiser = nullptr;
};

// The lower edges belong to the grid and the upper ones don't. Positions count from the corner of
// the bounds: with a corner of (-10, -4), the point (-9, 3.5) is 1 and 7.5 units in, which at 2
// units a cell gives (0, 3).
TEST_F(Grid, FindsTheCellOfAPositionWithTheFarEdgesOutside) {
    const struct {
        glm::vec4 bounds;
        glm::vec2 at;
        bool inside;
        glm::ivec2 id;
    } cases[] = {
        {{0, 0, 20, 20}, {19.9f, 0.0f}, true, {9, 0}},  {{0, 0, 20, 20}, {20.0f, 0.0f}, false, {0, 0}},
        {{0, 0, 20, 20}, {0.0f, 19.99f}, true, {0, 9}}, {{0, 0, 20, 20}, {-0.01f, 5.0f}, false, {0, 0}},
        {{0, 0, 21, 20}, {20.5f, 1.0f}, true, {10, 0}},  // the partial last column is the 11th
        {{-10, -4, 8, 8}, {-9.0f, 3.5f}, true, {0, 3}},
    };
    for (const auto& c : cases) {
        tracker->SetBound({c.bounds.x, c.bounds.y, c.bounds.z, c.bounds.w});
        // Starts at -1 to show that a miss writes (0, 0) rather than leaving the value alone.
        // Callers must therefore go by the returned bool, as (0, 0) is also a real cell.
        glm::ivec2 id{-1, -1};
        EXPECT_EQ(tracker->TryGetBlockId({c.at, 0}, id), c.inside) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(id, c.id) << c.at.x << ", " << c.at.y;
    }
    tracker->SetBound({0, 0, 21, 20});
    // 21 / 2 is 10.5 and rounds up, so a partial column counts as a full one.
    EXPECT_EQ(tracker->GetGridSize(), glm::ivec2(11, 10));
    // 10 * 2 + 1 is 21: the centre is that of a full cell, even though the bounds end at 21.
    EXPECT_EQ(tracker->GetBlockCenterWorld({10, 0}), glm::vec2(21.0f, 1.0f));
    EXPECT_EQ(tracker->GetBlockWorldRect({1, 2}), (engine::Rect{2, 4, 2, 2}));

    tracker->SetGridUnitSize(0.0f);  // no cells at all rather than endless ones
    glm::ivec2 id;
    EXPECT_FALSE(tracker->TryGetBlockId({1, 1, 0}, id));
}

// Follows one walk through all the counters, then switches tracking off and clears the records.
TEST_F(Grid, CountsStayAndEntriesOnlyWhileTrackingInsideTheBounds) {
    StandAt({1, 1}, 3);
    EXPECT_TRUE(tracker->BlockInfos().empty());  // not tracking yet
    EXPECT_EQ(tracker->CurrentBlock(), nullptr);

    tracker->IsTracking = true;
    StandAt({1, 1}, 5);  // (0, 0) for half a second: the start, never entered
    // Each round gives (1, 0) two frames and (0, 0) one, and enters both cells once.
    for (int visit = 0; visit < 3; ++visit) {
        StandAt({3, 1}, 2);  // (1, 0)
        StandAt({1, 1}, 1);
    }
    StandAt({20, 0}, 4);  // outside: nothing changes
    ASSERT_NE(tracker->CurrentBlock(), nullptr);
    EXPECT_EQ(tracker->CurrentBlock()->Id, glm::ivec2(0, 0));

    const BlockInfo* start = Block({0, 0});
    const BlockInfo* next = Block({1, 0});
    ASSERT_TRUE(start && next);
    EXPECT_EQ(tracker->BlockInfos().size(), 2u);
    EXPECT_EQ(tracker->BlockInfos()[0]->Id, glm::ivec2(0, 0));  // in order of first visit
    EXPECT_EQ(next->enterCount, 3);
    EXPECT_EQ(start->enterCount, 3);
    // Five frames at the start and three returns of one frame are 0.8 s; three visits of two
    // frames give the other cell 0.6 s. The four frames outside add nothing.
    EXPECT_NEAR(start->StayTime, 0.8f, 1e-4f);
    EXPECT_NEAR(next->StayTime, 0.6f, 1e-4f);
    EXPECT_NEAR(next->lastExitTime, engine::Time::SinceLevelLoad() - 0.4f, 1e-3f);  // left 4 frames ago

    tracker->IsTracking = false;
    StandAt({3, 1}, 3);
    EXPECT_NEAR(start->StayTime, 0.8f, 1e-4f);

    // Clearing hands the two blocks back to the pool, so the pool's count goes up by two.
    const size_t pooled = BlockInfo::Count();
    tracker->ClearTimes();
    EXPECT_TRUE(tracker->BlockInfos().empty());
    EXPECT_EQ(tracker->CurrentBlock(), nullptr);
    EXPECT_EQ(BlockInfo::Count(), pooled + 2);
    tracker->IsTracking = true;
    StandAt({3, 1}, 1);  // a fresh start: the previous cell is forgotten too
    EXPECT_EQ(tracker->CurrentBlock()->enterCount, 0);
}

// Cells (0, 0) and (2, 0) tie at 0.2 s, and the one visited first comes first. Asking for more
// blocks than there are returns just those that exist.
TEST_F(Grid, TopBlocksAreTheLongestStaysWithTiesInVisitOrder) {
    tracker->IsTracking = true;
    StandAt({1, 1}, 2);  // (0, 0): 0.2
    StandAt({3, 1}, 4);  // (1, 0): 0.4
    StandAt({5, 1}, 2);  // (2, 0): 0.2
    StandAt({7, 1}, 6);  // (3, 0): 0.6
    const std::vector<BlockInfo> top = tracker->GetTopBlocks(10);
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top[0].Id, glm::ivec2(3, 0));
    EXPECT_EQ(top[1].Id, glm::ivec2(1, 0));
    EXPECT_EQ(top[2].Id, glm::ivec2(0, 0));
    EXPECT_EQ(top[3].Id, glm::ivec2(2, 0));
    EXPECT_EQ(tracker->GetTopBlocks(2).size(), 2u);
    EXPECT_TRUE(tracker->GetTopBlocks(0).empty());
    EXPECT_EQ(BlockIdText({3, 0}), "(3, 0)");
}

TEST_F(Grid, TheVisualiserDrawsTheCellLinesAndLabelsVisitedCells) {
    // Ten cells a side need 11 lines each way, and 22 lines of two vertices are 44.
    EXPECT_EQ(RuntimeGridVisualizer::BuildGridMesh({0, 0, 20, 20}, 2.0f, {10, 10})->vertices.size(), 44u);
    tracker->IsTracking = true;
    StandAt({1, 1}, 5);
    EXPECT_EQ(visualiser->MeshFilter(), nullptr);  // idle while not visualising

    visualiser->SetVisualize(true);
    // The mesh appears in this frame but the labels only in the next, so the label count is still
    // 0 although (0, 0) has been visited.
    StandAt({1, 1}, 1);  // sets itself up only
    ASSERT_TRUE(visualiser->GridMesh());
    EXPECT_EQ(visualiser->GridMesh()->name, "GridLinesMesh");
    EXPECT_EQ(visualiser->GridMesh()->topology, engine::MeshTopology::Lines);
    EXPECT_EQ(visualiser->GridMesh()->vertices.size(), 44u);
    EXPECT_EQ(visualiser->GridMesh()->vertices[43].position, glm::vec3(20, 20, 0));  // the top row's line
    EXPECT_EQ(visualiser->MeshFilter()->GetObject().Name(), "_GridMesh");
    EXPECT_EQ(visualiser->LabelCount(), 0u);

    StandAt({3, 1}, 1);
    ASSERT_EQ(visualiser->LabelCount(), 2u);
    engine::Object* label = visualiser->Label({0, 0});
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Name(), "BlockLabel");
    // Five frames before the overlay was switched on and one after it make 0.60 s: the label shows
    // the tracker's total, not the time since the overlay appeared.
    EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "(0, 0)\n0.60s");
    EXPECT_EQ(glm::vec2(label->WorldPosition()), glm::vec2(1, 1));

    // Hiding keeps the labels, inactive, in a pool rather than destroying them, so `label` remains
    // valid for the checks below.
    visualiser->SetVisualize(false);
    EXPECT_EQ(visualiser->LabelCount(), 0u);
    EXPECT_EQ(visualiser->PooledLabelCount(), 2u);
    EXPECT_FALSE(label->ActiveSelf());
    EXPECT_FALSE(visualiser->MeshFilter()->GetObject().ActiveSelf());
    // Switching on brings the line object back at once, while the labels return with the next
    // frame.
    visualiser->SetVisualize(true);
    EXPECT_TRUE(visualiser->MeshFilter()->GetObject().ActiveSelf());  // the lines come back
    StandAt({3, 1}, 1);
    EXPECT_EQ(visualiser->LabelCount(), 2u);
    EXPECT_EQ(visualiser->PooledLabelCount(), 0u);  // reused, not made again
    EXPECT_TRUE(label->ActiveSelf());
}

// Same bounds keep the same mesh, new bounds replace it in the next frame, and disabling drops it.
TEST_F(Grid, TheVisualiserRebuildsOnNewBoundsAndAfterBeingDisabled) {
    visualiser->SetVisualize(true);
    StandAt({1, 1}, 2);
    const auto first = visualiser->GridMesh();
    StandAt({1, 1}, 1);
    EXPECT_EQ(visualiser->GridMesh(), first);  // same bounds and cell: no rebuild

    tracker->SetBound({0, 0, 21, 20});
    StandAt({1, 1}, 1);
    EXPECT_NE(visualiser->GridMesh(), first);
    // 11 by 10 cells need 12 lines one way and 11 the other: 23 lines, 46 vertices.
    EXPECT_EQ(visualiser->GridMesh()->vertices.size(), 2u * (11 + 10) + 4);

    // Disabling and enabling both act at once, with no frame between the call and the check.
    visualiser->SetEnabled(false);
    EXPECT_EQ(visualiser->GridMesh(), nullptr);
    EXPECT_FALSE(visualiser->MeshFilter()->Enabled());
    visualiser->SetEnabled(true);
    ASSERT_TRUE(visualiser->GridMesh());
    EXPECT_TRUE(visualiser->MeshFilter()->Enabled());
}

// The offset is added to the line object's position at each build, so z goes from -1 after the
// first to -2 after the second.
TEST_F(Grid, EveryRebuildMovesTheLinesByTheOffsetAgain) {
    auto roots = test::BuildScene(t.run, R"({"objects": [{"name": "Offset", "components": [
      {"class": "game::RuntimeGridVisualizer", "fields": {"_meshOffset": [0, 0, -1], "_visualize": true}}]}]})");
    auto* offset = roots[0]->GetComponent<RuntimeGridVisualizer>();
    // This scene is built apart from the fixture's and names no tracker, so the visualiser is
    // given one by hand.
    offset->SetTracker(engine::Handle<GridBlockTracker>(tracker));
    StandAt({1, 1}, 1);
    ASSERT_TRUE(offset->MeshFilter());
    EXPECT_EQ(offset->MeshFilter()->GetObject().LocalPosition().z, -1.0f);
    // New bounds force the second build; with the old ones the mesh would be kept and z would stay
    // at -1.
    tracker->SetBound({0, 0, 10, 10});
    StandAt({1, 1}, 1);
    EXPECT_EQ(offset->MeshFilter()->GetObject().LocalPosition().z, -2.0f);
}

// A picture of the overlay over a few visited cells, for a person to look at.
TEST_F(Grid, PictureOfTheOverlay) {
    auto& camera = t.run.GetWorld().CreateObject("Camera").AddComponent<engine::Camera>();
    camera.GetObject().SetLocalPosition({10, 10, -10});
    camera.SetOrthographicSize(11.0f);
    camera.SetClearColor(engine::Color(0.08f, 0.05f, 0.16f, 1));
    engine::Renderer::Current().SetScreenSize({540, 960});
    tracker->IsTracking = true;
    visualiser->SetVisualize(true);
    // Gives five cells 0.6 s each, so that the picture has labels to show.
    for (glm::vec2 at : {glm::vec2(1, 1), glm::vec2(3, 1), glm::vec2(5, 3), glm::vec2(9, 9), glm::vec2(11, 9)})
        StandAt(at, 6);
    const char* folder = std::getenv("NL_SCREEN_SHOT_DIR");
    const std::filesystem::path dir = folder ? folder : std::filesystem::temp_directory_path();
    std::string error;
    ASSERT_TRUE(engine::Renderer::Current().Screenshot((dir / "grid_overlay.png").string(), error)) << error;
    auto image = engine::Renderer::Current().Capture();
    ASSERT_TRUE(image);
    // x = 4 is the border between columns 1 and 2, while y = 5 is the middle of a row, so the
    // sample meets a column line away from any row line.
    const glm::vec2 onLine = camera.WorldToScreen({4, 5, 0});  // a column edge
    // Screen y and image rows run in opposite directions, so the row is counted back from the
    // height.
    const engine::Color line =
        image->GetPixel(static_cast<int>(onLine.x), image->Height() - 1 - static_cast<int>(onLine.y));
    // The clear colour has a green of only 0.05, so a sample that missed the line would fail here.
    EXPECT_GT(line.g, 0.5f);
    EXPECT_LT(line.r, 0.2f);
}

// The template the level screen places: the tracker, idle, with its overlay under it, switched off.
TEST(GridTemplate, HoldsAnIdleTrackerAndItsOverlay) {
    test::StageContentRun t;
    engine::Object* root = engine::Instantiate("templates/grid/grid_tracker");
    ASSERT_TRUE(root);
    auto* tracker = root->GetComponent<GridBlockTracker>();
    ASSERT_TRUE(tracker);
    EXPECT_FALSE(tracker->IsTracking);
    EXPECT_EQ(tracker->GridUnitSize(), 2.0f);
    auto* overlay = root->FindChild("RuntimeGridVisualizer")->GetComponent<RuntimeGridVisualizer>();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->Visualize());
    engine::Object& player = t.run.GetWorld().CreateObject("Player");
    // The template comes without a player, so the tracker is given one here.
    tracker->SetTracker(player.Self());
    overlay->SetVisualize(true);
    // Tracking is still off: the lines need only the tracker's bounds and cell size, not any
    // recorded block.
    t.run.Frame(0.1);
    ASSERT_TRUE(overlay->GridMesh());  // it found its tracker
    EXPECT_EQ(overlay->GridMesh()->vertices.size(), 44u);
}

}  // namespace
}  // namespace game
