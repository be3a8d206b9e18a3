/*
 * Plays translate clips on a real timeline and checks where the bound object stands after known
 * amounts of time. The fixture builds a small scene; Play wraps a clip in a one-track asset on the
 * Director, binds the track and starts it; Step advances the run so that positions can be read
 * back. The tests that use Play first step a frame of zero length, because the start position is
 * taken there and the later sums count from it. The last test runs two copies of a template
 * instead.
 */
#include "stage/cutscene/translate_track.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/animation/timeline.h"
#include "engine/content/scene_builder.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/gfx/renderer.h"
#include "engine/ui/layout/rect_transform.h"
#include "stage/cutscene/translate_clip.h"
#include "stage/stage_content_run.h"

namespace {

std::filesystem::path ShotDir() {
    const char* folder = std::getenv("NL_SCREEN_SHOT_DIR");
    return folder ? folder : std::filesystem::temp_directory_path();
}

using game::TrevikGames::Cutscene::TranslateClip;
using game::TrevikGames::Cutscene::TranslateTrack;

/// A canvas with an element at (-300, 0) and marks to move it to, plus plain objects.
struct Cutscene : ::testing::Test {
    Cutscene() {
        // Banner and Mark are children of the same canvas, so their anchored positions can be
        // compared directly. Post's z of 3 makes a dropped z visible.
        test::BuildScene(content.run, R"({"objects": [
            {"name": "Canvas", "components": [{"class": "engine::RectTransform"}, {"class": "engine::Canvas"}],
             "children": [
                {"name": "Banner", "components": [{"class": "engine::RectTransform", "fields": {"_anchoredPosition": [-300, 0]}}]},
                {"name": "Mark", "components": [{"class": "engine::RectTransform", "fields": {"_anchoredPosition": [100, 200]}}]}]},
            {"name": "Post", "position": [4, 2, 3]},
            {"name": "Crate", "position": [1, 1, 5]},
            {"name": "Director"}]})");
        engine::Object* canvas = Root("Canvas");
        banner = canvas->FindChild("Banner");
        mark = canvas->FindChild("Mark");
    }
    engine::Object* Root(const char* name) { return content.run.GetWorld().ActiveScene().FindRoot(name); }
    glm::vec2 BannerAt() const { return banner->GetComponent<engine::RectTransform>()->AnchoredPosition(); }

    /// Plays one translate clip of `length` seconds from time 0 toward `target`, the track bound to `bound`.
    engine::Timeline& Play(engine::Object* target, engine::Object* bound, float duration, bool snap = false) {
        auto clip = std::make_shared<TranslateClip>();
        // A null `target` becomes an empty handle, the unresolved mark; `bound` is dereferenced
        // below and must not be null.
        clip->_target = target ? target->Self() : engine::Handle<engine::Object>();
        clip->_duration = duration;
        clip->_snapOnStart = snap;
        auto asset = std::make_shared<engine::TimelineAsset>();
        // The entry runs from 0 for `duration`, the same length the clip holds. The track's name
        // is the key that Bind uses below, so the two strings must match.
        asset->tracks.push_back(TranslateTrack::Create("Move", {{0.0f, duration, clip}}));
        auto& timeline = Root("Director")->AddComponent<engine::Timeline>(asset, engine::TimelineWrap::Hold);
        timeline.Bind("Move", bound->Self());
        timeline.Play();
        return timeline;
    }
    void Step(double seconds) { content.run.Frame(seconds); }

    test::StageContentRun content;
    engine::Object* banner = nullptr;
    engine::Object* mark = nullptr;
};

TEST_F(Cutscene, AnElementFollowsTheStraightPathFromWhereItStartedToItsMark) {
    Play(mark, banner, 2.0f);
    Step(0.0);  // the first frame: the start is taken where the element stands
    // Quarter-second frames: at 1 s of the 2 s clip it is halfway.
    for (const auto& [frames, expected] : {std::pair{2, glm::vec2(-200, 50)},
                                           {2, glm::vec2(-100, 100)},
                                           {4, glm::vec2(100, 200)},
                                           {4, glm::vec2(100, 200)}}) {
        // Times add up over the rows: 0.5 s of 2 s is a quarter of the way, so x = -300 + 0.25 *
        // 400 = -200 and y = 0.25 * 200 = 50. The last row is at 3 s, past the clip's end, and
        // expects the element to hold on the mark.
        for (int i = 0; i < frames; ++i)
            Step(0.25);
        EXPECT_NEAR(BannerAt().x, expected.x, 1e-3f);
        EXPECT_NEAR(BannerAt().y, expected.y, 1e-3f);
    }
}

TEST_F(Cutscene, ASnapLandsOnTheMarkForOneFrameThenThePathResumes) {
    Play(mark, banner, 2.0f, true);
    Step(0.0);
    Step(0.25);
    // Without the snap, 0.25 s would be an eighth of the way, at (-250, 25).
    EXPECT_EQ(BannerAt(), glm::vec2(100, 200));
    Step(0.25);  // a = 0.25 on the path from the first-frame position
    EXPECT_NEAR(BannerAt().x, -200.0f, 1e-3f);
    EXPECT_NEAR(BannerAt().y, 50.0f, 1e-3f);
}

TEST_F(Cutscene, TowardAPlainMarkItClosesTheClipsShareOfTheGapInXAndYAndDropsZ) {
    engine::Object* post = Root("Post");
    Play(post, banner, 1.0f, true);
    Step(0.0);
    Step(0.1);
    EXPECT_EQ(banner->WorldPosition(), post->WorldPosition());  // snapped in full, z too
    Step(0.1);
    EXPECT_FLOAT_EQ(banner->WorldPosition().x, 4.0f);  // it stays on the mark's x and y
    EXPECT_FLOAT_EQ(banner->WorldPosition().y, 2.0f);
    // Post stands at z = 3, so a zero shows that the frame after the snap does not keep the mark's
    // depth.
    EXPECT_FLOAT_EQ(banner->WorldPosition().z, 0.0f);
}

TEST_F(Cutscene, APlainBindingOrAnUnresolvedMarkMovesNothing) {
    engine::Object* crate = Root("Crate");
    Play(mark, crate, 1.0f);
    Step(0.0);
    Step(0.5);
    EXPECT_EQ(crate->WorldPosition(), glm::vec3(1, 1, 5));

    // This adds a second timeline to the Director; the first stays bound to the crate, so it has
    // no part in where the banner stands.
    Play(nullptr, banner, 1.0f);
    Step(0.0);
    Step(0.5);
    EXPECT_EQ(BannerAt(), glm::vec2(-300, 0));
}

TEST_F(Cutscene, ThePlaceableSlideInTemplateCarriesItsBannerToTheMark) {
    engine::Object* slide = engine::Instantiate("templates/cutscene/slide_in_banner");
    ASSERT_NE(slide, nullptr);
    engine::Object* copy = engine::Instantiate(*slide);  // a second copy moves its own banner
    ASSERT_NE(copy, nullptr);
    auto* timeline = slide->GetComponentInChildren<engine::Timeline>();
    ASSERT_NE(timeline, nullptr);
    std::string error;
    for (int i = 0; i < 120; ++i) {
        Step(1.0 / 60.0);
        if (i == 30)
            EXPECT_TRUE(
                engine::Renderer::Current().Screenshot((ShotDir() / "slide_in_banner_moving.png").string(), error));
    }
    EXPECT_TRUE(engine::Renderer::Current().Screenshot((ShotDir() / "slide_in_banner_landed.png").string(), error))
        << error;
    // Each copy is measured against its own mark. If the copied timeline still drove the
    // original's banner, the copy's banner would not arrive.
    for (engine::Object* root : {slide, copy}) {
        auto* rect = root->FindDescendant("Banner")->GetComponent<engine::RectTransform>();
        auto* target = root->FindDescendant("BannerMark")->GetComponent<engine::RectTransform>();
        EXPECT_NEAR(rect->AnchoredPosition().x, target->AnchoredPosition().x, 1e-3f);
        EXPECT_NEAR(rect->AnchoredPosition().y, target->AnchoredPosition().y, 1e-3f);
    }
}

}  // namespace
