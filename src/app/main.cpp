#include <cstdio>

#include "engine/core/version.h"

int main() {
    std::printf("Nightlatch %s\n", engine::VersionText());
    return 0;
}
