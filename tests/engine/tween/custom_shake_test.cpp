#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/tween/tween.h"

namespace {

// A value outside any object's transform (an interface rectangle's offset) shakes about where it stood and comes
// back there; with a target the shake dies with it.
TEST(CustomShake, ShakesAboutTheStartAndEndsThere) {
    engine::Run run;
    glm::vec3 value(5.0f, 7.0f, 0.0f);
    engine::Tween shake = engine::TweenShake([&] { return value; }, [&](glm::vec3 v) { value = v; }, 1.0f,
                                             glm::vec3(10.0f), 10, 90.0f, true);
    float farthest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        run.Frame(0.02);
        farthest = std::max(farthest, glm::length(glm::vec2(value) - glm::vec2(5.0f, 7.0f)));
    }
    EXPECT_GT(farthest, 2.0f);
    EXPECT_LE(farthest, 10.0f * 1.42f);  // strength per axis
    for (int i = 0; i < 30; ++i)
        run.Frame(0.02);
    EXPECT_FALSE(shake.IsAlive());
    EXPECT_NEAR(value.x, 5.0f, 1e-4f);
    EXPECT_NEAR(value.y, 7.0f, 1e-4f);

    engine::Object& owner = run.GetWorld().CreateObject("owner");
    engine::Tween owned =
        engine::TweenShake([&] { return value; }, [&](glm::vec3 v) { value = v; }, 1.0f, glm::vec3(10.0f));
    owned.SetTarget(owner.Self());
    run.Frame(0.02);
    run.GetWorld().Destroy(owner);
    run.Frame(0.02);
    run.Frame(0.02);
    EXPECT_FALSE(owned.IsAlive());
}

}  // namespace
