/*
 * Gathers unmoving walls from the physics world and turns them, with the marked areas, into the
 * mesh of one surface. Snapshot copies all a build needs, so the same build can run on the calling
 * thread or on a worker. Both ways end in TakeOver, which swaps the mesh and raises the generation
 * counters. A ticket guards the worker's way: its posted result counts only while no newer build
 * has begun.
 */
#include "engine/navigation/nav_surface.h"

#include <chrono>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/post_queue.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/registry/registry.h"

namespace engine {
namespace {

// The corners lie on the circle, so the flat sides cut inside it by at most about 2% of the
// radius.
constexpr int kCircleSides = 16;

/// Collects a collider's solid shapes as convex polygons in world units.
class WallSink final : public ShapeSink {
public:
    WallSink(const Collider& collider, std::vector<std::vector<glm::vec2>>& out) : _collider(collider), _out(out) {}

    void Circle(glm::vec2 center, float radius) override {
        const glm::vec3 scale = _collider.GetObject().LossyScale();
        // The larger axis wins and the shape stays round: radius 0.5 under scale (2, 3) becomes
        // 1.5.
        const float r = radius * std::max(std::abs(scale.x), std::abs(scale.y));
        const glm::vec2 c = _collider.ToWorld(center);
        std::vector<glm::vec2> polygon;
        for (int i = 0; i < kCircleSides; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSides;
            polygon.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
        }
        _out.push_back(std::move(polygon));
    }
    // Each corner is transformed by itself, in order round the outline, as the polygon marking
    // needs.
    void Box(glm::vec2 center, glm::vec2 half) override {
        _out.push_back({_collider.ToWorld(center + glm::vec2(-half.x, -half.y)),
                        _collider.ToWorld(center + glm::vec2(half.x, -half.y)),
                        _collider.ToWorld(center + glm::vec2(half.x, half.y)),
                        _collider.ToWorld(center + glm::vec2(-half.x, half.y))});
    }
    void Loop(std::span<const glm::vec2>) override {}  // an outline fills nothing: solids come as boxes

private:
    const Collider& _collider;
    std::vector<std::vector<glm::vec2>>& _out;
};

// Compares bounding boxes, and touching counts. A slanted wall may be kept needlessly, which costs
// only time. An empty polygon leaves `low` at infinity and is dropped.
bool Overlaps(const std::vector<glm::vec2>& polygon, const Rect& bounds) {
    glm::vec2 low(INFINITY), high(-INFINITY);
    for (glm::vec2 p : polygon) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return low.x <= bounds.x + bounds.width && high.x >= bounds.x && low.y <= bounds.y + bounds.height &&
           high.y >= bounds.y;
}

}  // namespace

void NavSurface::Describe(Class<NavSurface>& type) {
    type.Field("_origin", &NavSurface::_origin)
        .Field("_size", &NavSurface::_size)
        .Field("_cellSize", &NavSurface::_cellSize)
        .Field("_agentRadius", &NavSurface::_agentRadius)
        .Field("_wallLayers", &NavSurface::_wallLayers)
        .Operation("BuildAsync", &NavSurface::BuildAsync);
}

NavSurface::~NavSurface() {
    JoinWorker();
}

void NavSurface::AddArea(Rect rect, int area) {
    _areas.push_back({{rect.Min(), {rect.x + rect.width, rect.y}, rect.Max(), {rect.x, rect.y + rect.height}}, area});
}

// Reads live colliders, so it runs on the thread that asks for the build, never on the worker.
NavBuildInput NavSurface::Snapshot() const {
    NavBuildInput input;
    input.bounds = Bounds();
    input.cellSize = _cellSize;
    input.agentRadius = _agentRadius;
    input.areas = _areas;
    for (const Collider* collider : PhysicsWorld::Current().Colliders()) {
        if (collider->IsTrigger()) continue;
        const int layer = collider->GetObject().Layer();
        // The range check comes first because shifting a 32-bit mask by 32 or more is undefined.
        // Mask 0b101 takes layers 0 and 2.
        if (layer < 0 || layer >= 32 || !((_wallLayers >> layer) & 1u)) continue;
        if (const Body* body = collider->AttachedBody(); body && body->GetType() != Body::Type::Static) continue;
        WallSink sink(*collider, input.walls);
        collider->EmitSolids(sink);
    }
    // Bounds from 0 to 10 with radius 0.25 keep walls touching -0.25 to 10.25.
    const Rect reach{_origin.x - _agentRadius, _origin.y - _agentRadius, _size.x + 2 * _agentRadius,
                     _size.y + 2 * _agentRadius};
    std::erase_if(input.walls, [&](const auto& wall) { return !Overlaps(wall, reach); });
    return input;
}

bool NavSurface::Build() {
    ++_ticket;  // a rebuild still running on a worker is now out of date
    // A queued repeat is dropped as well, since this build already sees the current walls.
    _building = _again = false;
    const auto start = std::chrono::steady_clock::now();
    std::shared_ptr<const NavMesh> mesh = NavMesh::Build(Snapshot());
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    TakeOver(mesh, {took.count(), false, mesh ? mesh->PolygonCount() : 0});
    return _mesh != nullptr;
}

void NavSurface::BuildAsync() {
    // Any number of calls during a build fold into one repeat.
    if (_building) {
        _again = true;
        return;
    }
    JoinWorker();  // the previous worker has posted its mesh; it is finishing or done
    _building = true;
    const uint64_t ticket = ++_ticket;
    PostQueue& posts = Navigation::Current().Posts();
    const Handle<NavSurface> self(this);
    // The snapshot and the asking thread's id are captured here, before the worker starts. The
    // queue is held by reference and must outlive the worker. Assigning over a thread that is
    // still joinable would end the program, hence the join above.
    _worker = std::thread([input = Snapshot(), &posts, self, ticket, asker = std::this_thread::get_id()] {
        const auto start = std::chrono::steady_clock::now();
        std::shared_ptr<const NavMesh> mesh = NavMesh::Build(input);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        const BuildReport report{took.count(), std::this_thread::get_id() != asker, mesh ? mesh->PolygonCount() : 0};
        // Swapped in on the main thread at the start of a frame; a surface destroyed meanwhile drops it.
        posts.Post([self, ticket, mesh = std::move(mesh), report] {
            NavSurface* surface = self.Get();
            // If this was ticket 4 and Build has since raised it to 5, the flags belong to the
            // newer build and stay untouched.
            if (!surface || surface->_ticket != ticket) return;
            surface->_building = false;
            surface->TakeOver(mesh, report);
            // `_building` must already be false here, or BuildAsync would only set `_again` once
            // more.
            if (std::exchange(surface->_again, false)) surface->BuildAsync();
        });
    });
}

// The counters grow for a null mesh too, as losing the mesh is also a change. Whoever still shares
// the old mesh keeps it alive.
void NavSurface::TakeOver(std::shared_ptr<const NavMesh> mesh, const BuildReport& report) {
    _mesh = std::move(mesh);
    _lastBuild = report;
    ++_generation;
    ++Navigation::Current()._generation;
}

void NavSurface::JoinWorker() {
    // False for a thread never started or already joined, so repeated calls do no harm.
    if (_worker.joinable()) _worker.join();
}

void NavSurface::OnEnable() {
    Navigation& navigation = Navigation::Current();
    navigation._surfaces.push_back(this);
    ++navigation._generation;
}

void NavSurface::OnStart() {
    // A mesh built or asked for before the start is not built twice.
    if (!_mesh && !_building) Build();
}

// The mesh stays with the surface, and a rebuild under way can still be taken over while disabled.
void NavSurface::OnDisable() {
    Navigation& navigation = Navigation::Current();
    std::erase(navigation._surfaces, this);
    ++navigation._generation;
}

void NavSurface::OnDestroy() {
    JoinWorker();
}

}  // namespace engine
