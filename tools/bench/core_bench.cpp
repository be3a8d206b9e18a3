// The engine core's frame cost: components with and without tick hooks, and heap allocations in a steady frame.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/run.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// An update hook that does a little work, so the call cannot be optimised away.
class Spinner : public engine::Component {
public:
    float angle = 0.0f;

protected:
    void OnUpdate() override { angle += 0.5f; }
};

// Overrides no tick hook: after its first frame the world should not visit it at all.
class Inert : public engine::Component {
public:
    int value = 0;
};

template <class T>
void Populate(engine::Run& run, int count) {
    engine::World& world = run.GetWorld();
    for (int i = 0; i < count; ++i)
        world.CreateObject("o").AddComponent<T>();
    // The first frame runs start hooks and lets components that override nothing leave the tick lists; the second
    // compacts them. Everything after is a steady frame.
    run.Frame(kFrame);
    run.Frame(kFrame);
}

template <class T>
void BM_Frame(benchmark::State& state) {
    engine::Run run;
    Populate<T>(run, static_cast<int>(state.range(0)));
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        run.Frame(kFrame);
    const std::uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
    state.counters["components"] = static_cast<double>(state.range(0));
}

// A frame with nothing in the world: the fixed cost every frame pays.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Run run;
    run.Frame(kFrame);
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        run.Frame(kFrame);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / state.iterations());
}

// Making and destroying an object with a component each frame: what spawning costs, and proof that the counter
// sees allocations (this one must not read 0).
void BM_FrameSpawningOneObject(benchmark::State& state) {
    engine::Run run;
    run.Frame(kFrame);
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        engine::Object& object = run.GetWorld().CreateObject("spawned");
        object.AddComponent<Spinner>();
        run.GetWorld().Destroy(object);
        run.Frame(kFrame);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / state.iterations());
}

// Unloading a scene of that many root objects, each with a component: the teardown between levels. It should grow
// in step with the count; time per root that climbs with the count is a search over siblings on each destruction.
void BM_UnloadSceneOfRoots(benchmark::State& state) {
    engine::Run run;
    engine::World& world = run.GetWorld();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::Scene& scene = world.CreateScene("bench");
        for (int i = 0; i < count; ++i)
            world.CreateObject("o", nullptr, &scene).AddComponent<Spinner>();
        state.ResumeTiming();
        world.UnloadScene(scene);
    }
    state.SetComplexityN(state.range(0));
    state.counters["roots"] = static_cast<double>(count);
}

}  // namespace

BENCHMARK(BM_UnloadSceneOfRoots)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Frame, Spinner)->Name("BM_FrameWithUpdateHooks")->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Frame, Inert)->Name("BM_FrameWithoutTickHooks")->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameSpawningOneObject)->Unit(benchmark::kMicrosecond);
