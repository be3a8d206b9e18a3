/*
 * Reads the graphics information inside a live run and checks that its compute flag agrees with
 * the version string it reports.
 */
#include "engine/gfx/graphics_info.h"

#include <gtest/gtest.h>

#include "engine/core/run.h"
#include "gfx_fixture.h"

namespace {

TEST(GraphicsInfo, NamesTheDeviceAndTheOpenGlEsVersionInUse) {
    engine::Run run(gfxtest::TestRunOptions());
    const engine::GraphicsInfo info = engine::ReadGraphicsInfo();
    EXPECT_FALSE(info.deviceName.empty());
    EXPECT_FALSE(info.vendor.empty());
    ASSERT_EQ(info.api.rfind("OpenGL ES ", 0), 0u) << info.api;
    // "OpenGL ES 3.1" and later can run compute shaders.
    const int minor = info.api.size() > 12 ? info.api[12] - '0' : 0;
    // The prefix is 10 characters long, so index 10 is the major digit and 12 the minor: "OpenGL
    // ES 3.2" gives 3 and 2.
    EXPECT_EQ(info.supportsCompute, info.api[10] > '3' || (info.api[10] == '3' && minor >= 1)) << info.api;
    EXPECT_EQ(info.memoryMegabytes, 0);
}

}  // namespace
