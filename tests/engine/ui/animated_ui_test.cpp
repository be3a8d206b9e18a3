/*
 * Draws a skeleton figure and plays authored clips inside a canvas, judging them by captured
 * pixels and component values. The figure tests share one fixture, which stacks a blue block, a
 * red figure and a green block; each test changes something about the figure, captures, and probes
 * points whose colour tells which layer is on top. The clip test builds a panel from scene text,
 * adds it to the active scene, steps the world by fixed frames and compares the animated
 * properties with values worked out by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/clip_animation.h"
#include "engine/content/scene_builder.h"
#include "engine/gfx/material.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "ui_fixture.h"

namespace {

using engine::Color;
using uitest::NearColor;
using uitest::Rgb;

// A one-slot figure: a white box one unit wide and two high, standing on its root.
std::shared_ptr<engine::SkeletonData> BoxFigure() {
    std::string error;
    auto box = engine::SkeletonData::Parse(R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "box", "bone": "root", "attachment": "box"}],
      "skins": {"default": {"box": {"box": {"width": 1, "height": 2, "pivot": [0.5, 0]}}}}
    })",
                                           "", error);
    // An EXPECT, since gtest's ASSERT macros need a function that returns void. On a parse error
    // the test is marked failed and the null pointer still goes back to the caller.
    EXPECT_TRUE(box) << error;
    return box;
}

struct CanvasFigure : uitest::Ui {
    // Creation order is drawing order here: the blue block lies under the figure, and the green
    // one, made last, covers what reaches y 150 to 200. The figure's rect runs over x 50 to 150
    // and y 20 to 180, so its lowest 30 pixels are hidden.
    CanvasFigure() {
        canvas = &MakeCanvas();
        Block(canvas->GetObject(), {0, 0}, {200, 200}, Color(0, 0, 1, 1));  // behind
        figure = &Box(canvas->GetObject(), {50, 20}, {100, 160}, "figure")
                      .GetObject()
                      .AddComponent<engine::SkeletonGraphic>();
        figure->SetDrawnByCanvas(true);
        figure->SetData(BoxFigure());
        figure->SetTint(Color(1, 0, 0, 1));
        Block(canvas->GetObject(), {0, 150}, {200, 50}, Color(0, 1, 0, 1));  // in front of its feet
    }
    engine::Canvas* canvas = nullptr;
    engine::SkeletonGraphic* figure = nullptr;
};

TEST_F(CanvasFigure, StandsInItsRectBetweenItsSiblingsAndFadesWithItsGroup) {
    Frame();
    auto image = Capture();
    ASSERT_TRUE(image);
    // The 1 x 2 figure fits the 100 x 160 rect as 80 x 160, centred across and standing on its bottom edge.
    EXPECT_THAT(Probe(*image, {100, 100}), NearColor(Rgb(255, 0, 0)));
    // The figure spans x 60 to 140, leaving 10 pixels free on either side of the rect. 65 is just
    // inside it, while 55 is inside the rect but beside the figure; a figure stretched to the rect
    // would turn that probe red.
    EXPECT_THAT(Probe(*image, {65, 100}), NearColor(Rgb(255, 0, 0)));
    EXPECT_THAT(Probe(*image, {55, 100}), NearColor(Rgb(0, 0, 255)));   // beside it: the block behind
    EXPECT_THAT(Probe(*image, {100, 170}), NearColor(Rgb(0, 255, 0)));  // its feet: under the later sibling
    EXPECT_THAT(Probe(*image, {100, 10}), NearColor(Rgb(0, 0, 255)));   // above its head

    // The group sits on the figure's own object, so alpha 0 removes the figure and leaves the blue
    // block visible at the same point.
    figure->GetObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    image = Capture();
    ASSERT_TRUE(image);
    EXPECT_THAT(Probe(*image, {100, 100}), NearColor(Rgb(0, 0, 255)));
}

TEST_F(CanvasFigure, DrawsThroughItsGraphicMaterial) {
    // The reference is kept and changed between captures, so the second value has to reach the
    // drawing without assigning the material again. Going back to 0 also shows that the blue came
    // from the blend and not from a figure that failed to draw.
    engine::Material& material = figure->OwnMaterial("dissolve");
    material.SetFloat("_Blend", 1.0f);  // burnt away entirely
    auto image = Capture();
    ASSERT_TRUE(image);
    EXPECT_THAT(Probe(*image, {100, 100}), NearColor(Rgb(0, 0, 255)));
    material.SetFloat("_Blend", 0.0f);
    image = Capture();
    ASSERT_TRUE(image);
    EXPECT_THAT(Probe(*image, {100, 100}), NearColor(Rgb(255, 0, 0)));
}

TEST_F(CanvasFigure, DrawsNothingInTheCanvasWhenItDrawsItself) {
    figure->SetDrawnByCanvas(false);  // and its own pixel rect is empty
    auto image = Capture();
    ASSERT_TRUE(image);
    // Blue rather than the clear colour: the canvas did draw, and the figure alone is missing.
    EXPECT_THAT(Probe(*image, {100, 100}), NearColor(Rgb(0, 0, 255)));
}

// An authored clip, as a scene file holds it, moving and fading an interface element and calling back.
constexpr const char* kAnimatedPanel = R"({"objects": [
  {"name": "Panel", "components": [
     {"class": "engine::RectTransform"},
     {"class": "engine::CanvasGroup"},
     {"class": "engine::ClipAnimation", "fields": {"_autoPlay": "Enter", "_clips": [
       {"name": "Enter", "curves": [
          {"path": "", "property": "groupAlpha", "curve": [[0, 0], [0.5, 1]]},
          {"path": "Title", "property": "anchoredPosition.x", "curve": [[0, -300], [0.5, 0]]},
          {"path": "Title", "property": "rectScale.y", "curve": [[0, 2], [0.5, 1]]},
          {"path": "Title", "property": "graphicAlpha", "curve": [[0, 0.5], [0.5, 1]]}],
        "events": [{"time": 0.25, "name": "Halfway", "text": "half"}]},
       {"name": "Spin", "wrap": "Loop", "length": 2, "curves": [
          {"path": "Title", "property": "rotation.z", "curve": [[0, 0], [2, 360]]}]}]}}],
   "children": [
     {"name": "Title", "components": [{"class": "engine::RectTransform"}, {"class": "engine::Image"}]}]}
]})";

// Adds nothing to the base; it gives the clip test a suite name of its own, since gtest names the
// suite after the fixture.
struct AuthoredClips : uitest::Ui {};

TEST_F(AuthoredClips, PlayOnInterfaceProperties) {
    engine::BuiltRoots built = engine::BuildFromText(run.GetWorld(), kAnimatedPanel, "panel.json");
    ASSERT_TRUE(built.Ok()) << built.error;
    engine::Object& panel = *built.roots[0];
    auto* animation = panel.GetComponent<engine::ClipAnimation>();
    std::vector<std::string> heard;
    // Subscribed before the panel joins the scene, so the handler is in place before the
    // auto-played clip runs. The lambda holds heard by reference; heard is declared first and so
    // outlives the subscription.
    engine::Subscription halfway =
        animation->OnEvent("Halfway", [&](const engine::ClipEvent& event) { heard.push_back(event.text); });
    run.GetWorld().AddToScene(panel, run.GetWorld().ActiveScene());

    // Stops the test when the clips are missing, as the next lines dereference what State returns.
    ASSERT_EQ(animation->ClipCount(), 2u);
    EXPECT_EQ(animation->State("Spin")->wrap, engine::ClipWrap::Loop);
    EXPECT_FLOAT_EQ(animation->State("Spin")->Length(), 2.0f);
    EXPECT_TRUE(animation->IsPlaying("Enter"));  // played when enabled

    auto* title = panel.FindChild("Title");
    // Passes the event at 0.25 s and stops inside the 0.5 s clip, at t = 0.3 / 0.5 = 0.6.
    // Straight-line interpolation would give 0.6 there, so the easing is tested too.
    for (int i = 0; i < 15; ++i)
        run.Frame(0.02);     // 0.3 s
    const float s = 0.648f;  // two flat keys ease in and out: 3t² - 2t³ at t = 0.6
    // Each value is start + (end - start) * s: group alpha 0.648, x -300 + 194.4 = -105.6,
    // vertical scale 2 - 0.648 = 1.352, image alpha 0.5 + 0.324 = 0.824.
    EXPECT_NEAR(panel.GetComponent<engine::CanvasGroup>()->Alpha(), s, 1e-4f);
    EXPECT_NEAR(title->GetComponent<engine::RectTransform>()->AnchoredPosition().x, -300.0f + 300.0f * s, 1e-2f);
    EXPECT_NEAR(title->GetComponent<engine::RectTransform>()->Scale().y, 2.0f - s, 1e-4f);
    EXPECT_NEAR(title->GetComponent<engine::Image>()->GetColor().a, 0.5f + 0.5f * s, 1e-4f);
    // Comparing the whole list catches an event heard twice as well as one missed.
    EXPECT_EQ(heard, std::vector<std::string>{"half"});

    for (int i = 0; i < 20; ++i)
        run.Frame(0.02);
    // 0.7 s have passed in all, so Enter is over and Spin has not started by itself. The last
    // key's value stays on the panel.
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(panel.GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);

    // A copy builds its own clips from the authored ones.
    engine::Object* copy = engine::Instantiate(panel);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<engine::ClipAnimation>()->ClipCount(), 2u);
}

}  // namespace
