// Stand-alone entry until the sprite bench joins the `bench` tool as its "sprites" mode.
#include <cstdio>
#include <string_view>

#include "bench_sprites.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "sprites") return BenchSprites(argc - 2, argv + 2);
    std::fprintf(stderr, "usage: bench_sprites sprites N\n");
    return 2;
}
