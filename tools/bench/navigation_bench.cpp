// Navigation costs at the size of a stage: building the mesh of a 40 x 40 unit walled map at 0.125 unit cells, and
// one path across it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_surface.h"
#include "engine/physics/tile_wall_collider.h"

namespace {

// Rows of walls with doors, crossed by columns of walls: a path from corner to corner winds through them.
std::vector<std::string> StageRows() {
    std::vector<std::string> rows(40, std::string(40, '.'));
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 40; ++c)
            if ((r % 6 == 3 && c % 10 != 5) || (c % 8 == 4 && r % 12 < 7)) rows[r][c] = '#';
    return rows;
}

struct Stage {
    Stage() {
        engine::Object& walls = run.GetWorld().CreateObject("walls");
        walls.SetWorldPosition({0.0f, 40.0f, 0.0f});
        walls.AddComponent<engine::TileWallCollider>(StageRows(), 1.0f);
        surface = &run.GetWorld().CreateObject("surface").AddComponent<engine::NavSurface>(engine::Rect{0, 0, 40, 40});
        surface->SetCellSize(0.125f);
        surface->Build();
    }
    engine::Run run;
    engine::NavSurface* surface = nullptr;
};

void BM_NavMeshBuild(benchmark::State& state) {
    Stage stage;
    const engine::NavBuildInput input = stage.surface->Snapshot();
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = engine::NavMesh::Build(input);
        polygons = mesh ? mesh->PolygonCount() : 0;
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polygons;
    state.counters["walls"] = static_cast<double>(input.walls.size());
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_NavPath(benchmark::State& state) {
    Stage stage;
    const engine::NavMesh& mesh = *stage.surface->Mesh();
    size_t corners = 0;
    for (auto _ : state) {
        engine::NavPath path = mesh.FindPath({1.0f, 1.0f}, {39.0f, 39.0f});
        corners = path.corners.size();
        benchmark::DoNotOptimize(path);
    }
    state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_NavPath)->Unit(benchmark::kMicrosecond);

}  // namespace
