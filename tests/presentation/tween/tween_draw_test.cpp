/*
 * Checks fades by the colours that reach the screen, not just by the values held in components.
 * Each test draws boxes, builds a one-step tweener over one second, and probes pixels before and
 * during the play. With a linear ease, the expected colour is the authored one scaled by the
 * current alpha over black.
 */
#include <gmock/gmock.h>

#include "presentation/theme/canvas_drawing.h"
#include "presentation/tween/ins_tweener.h"
#include "presentation/tween/tween_steps.h"

namespace {

using engine::Color;
using namespace game::Ostrany::InsTweener;
using presentation_test::NearColor;
using presentation_test::Rgb;

struct TweenDrawing : presentation_test::CanvasDrawing {
    // Makes a tweener with one linear, one-second step, so seconds played equal the fraction done.
    // It does not start it: callers probe the start value first and then call Play.
    template <class Step>
    InsTweener& Tweener(engine::Handle<typename Step::Target> target, typename Step::Value start,
                        typename Step::Value end) {
        auto step = std::make_unique<Step>();
        step->SetTarget(target);
        step->SetValues(start, end);
        step->SetDuration(1.0f);
        step->SetEase(engine::Ease::Linear);
        std::vector<std::unique_ptr<iTween<>>> steps;
        steps.push_back(std::move(step));
        return world.CreateObject("Tweener").AddComponent<InsTweener>("Fade", std::move(steps));
    }
};

// The fade moves the image's own material colour: the image dims on screen, its authored colour stays, and another
// image drawn the same way is untouched.
TEST_F(TweenDrawing, AnImageFadeDimsWhatThatImageDrawsAndNothingElse) {
    auto& faded = Box({0, 0}, "Faded").AddComponent<engine::Image>();
    faded.SetColor({1, 0.5f, 0, 1});
    Box({100, 0}, "Other").AddComponent<engine::Image>().SetColor({1, 0.5f, 0, 1});
    InsTweener& tweener = Tweener<ImageFadeTween>(engine::Handle<engine::Image>(&faded), 1.0f, 0.0f);
    EXPECT_THAT(Probe({50, 50}), NearColor(Rgb(255, 128, 0))) << "built at its start value, not yet playing";
    tweener.Play();
    // Times add up from row to row: alpha is 0.5 at 0.5 s, giving 255 * 0.5 = 128, and 0.25 at
    // 0.75 s, giving 64. The last row reaches 1.25 s, past the end, where alpha stays at 0.
    const struct {
        double seconds;  // since the last row
        glm::ivec4 seen;
    } rows[] = {{0.5, Rgb(128, 64, 0)}, {0.25, Rgb(64, 32, 0)}, {0.5, Rgb(0, 0, 0)}};
    for (const auto& row : rows) {
        run.Advance(row.seconds);
        EXPECT_THAT(Probe({50, 50}), NearColor(row.seen)) << row.seconds;
        EXPECT_THAT(Probe({150, 50}), NearColor(Rgb(255, 128, 0))) << "the other image, after " << row.seconds;
    }
    // The fade lives in the material colour alone, so the authored alpha is still 1 while the
    // material's is 0.
    EXPECT_EQ(faded.GetColor(), Color(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(faded.MaterialColor().a, 0.0f);
}

TEST_F(TweenDrawing, AGroupFadeDimsEverythingUnderTheGroup) {
    engine::Object& panel = Box({0, 0}, "Panel");
    panel.AddComponent<engine::Image>().SetColor({0, 1, 0, 1});
    // The group sits on the same object as the image, so its alpha applies to that object's own
    // drawing.
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    InsTweener& tweener = Tweener<CanvasGroupFadeTween>(engine::Handle<engine::CanvasGroup>(&group), 0.0f, 1.0f);
    EXPECT_THAT(Probe({50, 50}), NearColor(Rgb(0, 0, 0))) << "the group starts clear";
    tweener.Play();
    run.Advance(0.5);
    EXPECT_THAT(Probe({50, 50}), NearColor(Rgb(0, 128, 0)));
    // Brings the total to 1.1 s, just past the one-second fade.
    run.Advance(0.6);
    EXPECT_THAT(Probe({50, 50}), NearColor(Rgb(0, 255, 0)));
}

}  // namespace
