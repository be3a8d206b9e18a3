// bench [MODE ARGS...] | bench [benchmark flags]: with no mode, runs the Google Benchmark suite of the engine and
// passes every flag to it (--benchmark_filter=..., --benchmark_format=json). A first argument that is not a flag
// names a mode: a longer-running measurement of its own, such as a drawing stress test.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string_view>

#include "bench_game.h"
#include "bench_light.h"
#include "bench_sprites.h"

namespace {

struct Mode {
    const char* name;
    const char* usage;
    int (*run)(int argc, char** argv);  // the arguments after the mode's name
};

constexpr std::array<Mode, 11> kModes{{
    {"sprites", "sprites N", &BenchSprites},
    {"light", "light [--shot FILE.png]", &BenchLight},
    {"stages", "stages [--seconds S]", &BenchStages},
    {"logic", "logic [--level N] [--seconds S]", &BenchLogic},
    {"drawn", "drawn [--level N] [--seconds S]", &BenchDrawn},
    {"allocs", "allocs [--level N] [--after S] [--frames F] [--drawn 1]", &BenchAllocations},
    {"crowd", "crowd [--level N] [--times K] [--seconds S] [--rounds R]", &BenchCrowd},
    {"launch", "launch [--runs R] [--shot FILE.png]", &BenchLaunch},
    {"launch-child", "launch-child [--shot FILE.png]", &BenchLaunchChild},
    {"window", "window [--frames F]", &BenchBareWindow},
    {"growth", "growth [--start L] [--from A] [--to B] [--every K] [--seed S]", &BenchGrowth},
}};

}  // namespace

int main(int argc, char** argv) {
#if defined(__has_feature) && __has_feature(address_sanitizer)
    std::fprintf(stderr, "bench: this build runs under AddressSanitizer, so its figures are not the game's\n");
#endif
    if (argc > 1 && argv[1][0] != '-') {
        for (const Mode& mode : kModes)
            if (std::string_view(mode.name) == argv[1]) return mode.run(argc - 2, argv + 2);
        std::fprintf(stderr, "bench: unknown mode '%s'; run bench with no mode for the benchmark suite. Modes:\n",
                     argv[1]);
        for (const Mode& mode : kModes)
            std::fprintf(stderr, "  bench %s\n", mode.usage);
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
