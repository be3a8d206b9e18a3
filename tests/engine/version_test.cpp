/*
 * Pins the engine's version text, so raising the version means changing this expectation too.
 */
#include "engine/core/version.h"

#include <gtest/gtest.h>

TEST(Version, IsDotted) {
    EXPECT_STREQ(engine::VersionText(), "1.2.0");
}
