#include <gmock/gmock.h>

#include "engine/core/scene.h"
#include "engine/ui/widgets/graphic.h"
#include "presentation/screens/samples/sample_screens.h"
#include "presentation/screens/scene_default_animation.h"
#include "presentation/screens/scene_legacy_animation.h"
#include "screens_fixture.h"

namespace {

using game::Vx::View::Manager;
using game::Vx::View::SceneDefaultAnimation;
using game::Vx::View::SceneLegacyAnimation;
using game::Vx::View::Tweener;
using screens_test::Screens;
using E = Tweener::EaseType;

TEST(ScreenEases, NamedCurvesAtTheirMiddle) {
    const struct {
        int type;
        float half;
    } cases[] = {
        {static_cast<int>(E::easeOutBack), 1.0877f},
        {static_cast<int>(E::easeOutBounce), 0.765625f},
        {static_cast<int>(E::spring), 1.0510f},
        {static_cast<int>(E::linear), 0.5f},
        {40, 0.5f},  // out of range: linear
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Tweener::GetEasingFunction(static_cast<E>(c.type))(0.0f, 1.0f, 0.5f), c.half, 1e-4f) << c.type;
    // Linear and spring clamp; the others run on past the ends.
    EXPECT_FLOAT_EQ(Tweener::GetEasingFunction(E::linear)(0.0f, 1.0f, 1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Tweener::GetEasingFunction(E::spring)(2.0f, 4.0f, -1.0f), 2.0f);
}

TEST(ScreenEases, EveryCurveIsExactAtItsEnds) {
    for (int type = 0; type <= static_cast<int>(E::easeInOutElastic); ++type) {
        const auto ease = Tweener::GetEasingFunction(static_cast<E>(type));
        EXPECT_FLOAT_EQ(ease(3.0f, 7.0f, 0.0f), 3.0f) << type;
        EXPECT_FLOAT_EQ(ease(3.0f, 7.0f, 1.0f), 7.0f) << type;
    }
}

// A popup whose animation cannot drive what it names (a fade without a canvas group, clips that are not there)
// says so and opens and closes at once instead of hanging the stack.
TEST_F(Screens, AnAnimationMissingItsTargetStillOpensAndCloses) {
    Manager::Load("DTop");
    ASSERT_TRUE(Settle());
    auto strip = run.Scenes().sceneLoaded.Subscribe([](engine::Scene& scene, engine::LoadMode) {
        engine::Object& panel = *scene.Root(0).FindDescendant("Panel");
        auto* animation = panel.GetComponent<SceneDefaultAnimation>();
        animation->SetType(SceneDefaultAnimation::AnimationType::Fade);
        engine::Run::Current().GetWorld().DestroyNow(*panel.GetComponent<engine::CanvasGroup>());
    });
    int shown = 0, hidden = 0;
    Manager::Add("DPopup", std::string("A"), [&] { ++shown; }, [&] { ++hidden; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(log.Contains("has no canvas group", engine::LogLevel::Warning));
    Manager::Close();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(hidden, 1);
    strip.Dispose();

    // Clips by hand: none on the object at all.
    auto legacy = run.Scenes().sceneLoaded.Subscribe([](engine::Scene& scene, engine::LoadMode) {
        auto* controller = scene.Root(0).GetComponent<game::Vx::View::Controller>();
        auto& animation = scene.Root(0).FindDescendant("Panel")->AddComponent<SceneLegacyAnimation>();
        animation.SetController(controller);
        controller->SetAnimation(&animation);
    });
    Manager::Add("DPopup", std::string("B"), [&] { ++shown; }, [&] { ++hidden; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(log.Contains("has no clip 'Show'", engine::LogLevel::Warning));
    Manager::Close();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(hidden, 2);
    EXPECT_THAT(Manager::StackNames(), ::testing::ElementsAre("DTop"));
}

// A slide moves by the size of the popup's canvas, in its units, and ends exactly at rest.
TEST_F(Screens, ASlideTravelsTheCanvasAndEndsInPlace) {
    Manager::Load("DTop");
    ASSERT_TRUE(Settle());
    engine::RectTransform* panel = nullptr;
    auto slide = run.Scenes().sceneLoaded.Subscribe([&](engine::Scene& scene, engine::LoadMode) {
        engine::Object& object = *scene.Root(0).FindDescendant("Panel");
        object.GetComponent<SceneDefaultAnimation>()->SetType(SceneDefaultAnimation::AnimationType::SlideFromBottom);
        panel = object.GetComponent<engine::RectTransform>();
    });
    Manager::Add("DPopup", std::string("A"));
    Frames(2);
    ASSERT_TRUE(panel);
    const float canvasHeight = panel->GetCanvas()->Size().y;
    EXPECT_GT(canvasHeight, 1000.0f);  // canvas units, not the 960 screen pixels
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, -canvasHeight);
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, 0.0f);
}

}  // namespace
