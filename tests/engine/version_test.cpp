#include <gtest/gtest.h>

#include "engine/core/version.h"

TEST(Version, IsDotted) { EXPECT_STREQ(engine::VersionText(), "1.2.0"); }
