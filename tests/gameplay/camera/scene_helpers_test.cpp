/*
 * Runs small scene components for short stretches of game time and compares what they show or play
 * with worked values. Settings that a scene file would normally supply are written by registered
 * field name before the frames that use them. Where a component keeps its own rhythm, as the
 * captions and the popup do, the test steps the clock and watches object activity instead of
 * asking the component.
 */
#include "gameplay/camera/scene_helpers.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/animation/anim_clip.h"
#include "engine/animation/clip_animation.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/player/player_room.h"
#include "support/has_value.h"

namespace game {
namespace {

// Gives a reference into the live component, so assigning to it changes the field itself. T must
// be the field's exact type, since the address carries none and a wrong one would go unnoticed by
// the cast. An unknown name fails in Required.
template <class T>
T& Field(engine::Run& run, engine::Component& component, const char* name) {
    const auto* info = run.GetRegistry().ClassOf(component);
    return *static_cast<T*>(test::Required(info->FindField(name, &component), name).address);
}

TEST(SoundRefDistance, LoudInsideTheNearRadiusSilentBeyondTheFar) {
    // The values fit a straight fade between 5 and 15: at 10, halfway, 0.8 x (15 - 10) / (15 - 5)
    // = 0.4. Below 5 the full volume holds, past 15 it stays at zero and does not go negative.
    const struct {
        float distance;
        float volume;
    } cases[] = {{0.0f, 0.8f}, {5.0f, 0.8f}, {10.0f, 0.4f}, {15.0f, 0.0f}, {40.0f, 0.0f}};
    for (const auto& c : cases) {
        test::PlayerRoom room;
        engine::Object& speaker = room.run.GetWorld().CreateObject("Radio");
        // Distance is counted along x from (6, 6), so the first case puts the speaker on that very
        // point.
        speaker.SetWorldPosition({6.0f + c.distance, 6.0f, 0.0f});
        auto& sound = speaker.AddComponent<SoundRefDistance>();
        // Set before the first frame; the expected volumes are fractions of this value.
        Field<float>(room.run, sound, "_volume") = 0.8f;
        room.Seconds(0.05f);
        EXPECT_NEAR(sound.Volume(), c.volume, 1e-5f) << c.distance;
    }
}

// An interval of zero is a legal setting that means no movement, so it must leave the object at
// its start and not yield an undefined position.
TEST(AutoMovement, SwaysOnASineAndStandsStillWithoutAnInterval) {
    for (const float interval : {1.0f, 0.0f}) {
        test::GameplayRun t;
        engine::Object& lamp = t.run.GetWorld().CreateObject("Lamp");
        auto& move = lamp.AddComponent<AutoMovement>();
        move.Data().MovementValue = {2.0f, 0.0f, 0.0f};
        move.Data().TimePerInterval = interval;
        t.run.Advance(0.5);
        // The movement trails the clock by one frame. At a clock of 0.5 s the sway is 2 x
        // sin(0.483), about 0.93.
        const float expected = interval > 0 ? 2.0f * std::sin(t.run.GetClock().Time() - 1.0f / 60.0f) : 0.0f;
        EXPECT_NEAR(lamp.LocalPosition().x, expected, 0.05f) << interval;
    }
}

/// An authored listener of the side detector.
class SideListener : public engine::Component {
public:
    // The side arrives as a number because authored calls pass floats; the cast brings back 1 or
    // -1 for the comparison.
    void Heard(float side) { heard.push_back(static_cast<int>(side)); }
    // Puts the method in the registry under the name an authored call uses to find it.
    static void Describe(engine::Class<SideListener>& type) { type.Operation("Heard", &SideListener::Heard); }
    std::vector<int> heard;
};

// The same change must reach two kinds of listener, the calls stored in the scene data and a
// subscriber in code, with the same values in the same order.
TEST(RuntimeObj, RaisesOnlyWhenThePointChangesSide) {
    test::PlayerRoom room;
    // The name must match the class name in the call below, which refers to the listener by text
    // only.
    room.run.GetRegistry().Register<SideListener>("test::SideListener");
    engine::Object& checker = room.run.GetWorld().CreateObject("Checker");
    checker.SetWorldPosition({6.0f, 8.0f, 0.0f});
    engine::Object& holder = room.run.GetWorld().CreateObject("Side");
    auto& side = holder.AddComponent<RuntimeObj>();
    auto& listener = holder.AddComponent<SideListener>();
    Field<engine::Handle<engine::Object>>(room.run, side, "_pointChecker") = checker.Self();
    engine::SceneCall call;
    call.target = holder.Self();
    call.className = "test::SideListener";
    call.operation = "Heard";
    call.argument.kind = engine::OperationArg::Kind::Number;  // as authored: a number call, its value replaced
    side.onSideChange.calls.push_back(call);
    std::vector<int> sides;
    auto sub = side.SideChanged().Subscribe([&](int s) { sides.push_back(s); });
    room.Seconds(0.1f);
    EXPECT_TRUE(sides.empty());  // never at the first frame
    // From y 8 to 4 the point changes side and 1 is raised; from 4 to 3 it stays on that side and
    // nothing is; from 3 to 9 it crosses back and -1 is raised.
    checker.SetWorldPosition({6.0f, 4.0f, 0.0f});
    room.Seconds(0.1f);
    checker.SetWorldPosition({6.0f, 3.0f, 0.0f});
    room.Seconds(0.1f);
    checker.SetWorldPosition({6.0f, 9.0f, 0.0f});
    room.Seconds(0.1f);
    EXPECT_EQ(sides, (std::vector<int>{1, -1}));
    EXPECT_EQ(listener.heard, (std::vector<int>{1, -1}));  // the authored calls hear the side too
}

// An opening of 90 degrees reaches 45 to either side of straight up, and a point must pass both
// the angle and the radius test.
TEST(Sector, HoldsPointsWithinItsOpeningAndRadius) {
    test::GameplayRun t;
    engine::Object& apex = t.run.GetWorld().CreateObject("Eye");
    Sector sector;
    sector.transform = apex.Self();
    sector.radius = 3.0f;
    sector.angle = 90.0f;
    // (1, 1.5) lies about 34 degrees off the axis and 1.8 away, so inside. (2, 1) is near enough
    // at 2.2 but 63 degrees off. (0, 3.5) is on the axis but past the radius, and (0, -1) is
    // behind the apex.
    const struct {
        glm::vec3 point;
        bool inside;
    } cases[] = {
        {{0, 2, 0}, true}, {{1, 1.5f, 0}, true}, {{2, 1, 0}, false}, {{0, 3.5f, 0}, false}, {{0, -1, 0}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(sector.InsideSector(c.point), c.inside) << c.point.x << ", " << c.point.y;
    EXPECT_NEAR(sector.LocalRightPoint().x, -3.0f * std::sqrt(0.5f), 1e-5f);  // turning up by +45° goes left
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Captions of two and four letters over a group of three letter images: a caption never shows more images than it
// has letters, shows for its clip's length, then hides for a pause drawn within the offsets.
TEST(ScareText, ShowsOneCaptionAtATimeForItsClipThenPausesWithinTheOffsets) {
    test::GameplayRun t;
    engine::World& world = t.run.GetWorld();
    engine::Object& holder = world.CreateObject("Captions");
    engine::Object& group = world.CreateObject("Group", &holder);
    // Hidden to begin with, so the group can become active only through the captions.
    group.SetActive(false);
    auto& clip = group.AddComponent<engine::ClipAnimation>();
    // A clip without curves or events changes nothing on screen; it is here for its length, which
    // sets how long a caption stays up.
    clip.AddClip(std::make_shared<engine::AnimClip>("Flicker", std::vector<engine::ClipCurve>{},
                                                    std::vector<engine::ClipEvent>{}, engine::ClipWrap::Once, 0.5f));
    auto& text = holder.AddComponent<ScareText>();
    ScareText::GroupText letters;
    letters.anim = &clip;
    for (const char* letter : {"A", "B", "C"})
        letters.render.emplace_back(&world.CreateObject(letter, &group).AddComponent<engine::Image>());
    Field<std::vector<ScareText::GroupText>>(t.run, text, "_groupTexts") = {letters};
    Field<glm::vec2>(t.run, text, "_offsetDelay") = {1.0f, 2.0f};
    auto& contents = Field<engine::OrderedMap<std::string, std::vector<engine::AssetRef<engine::Sprite>>>>(
        t.run, text, "_textContents");
    const auto sprites = [](std::vector<const char*> paths) {
        std::vector<engine::AssetRef<engine::Sprite>> refs(paths.size());
        for (size_t i = 0; i < paths.size(); ++i)
            refs[i].SetPath(paths[i]);
        return refs;
    };
    // Two letters fit the three images with one to spare, four do not fit, so both ways of filling
    // the group are covered.
    contents.Set("RUN", sprites({"art/items/letter_a.svg", "art/items/letter_m.svg"}));
    contents.Set("BOOO", sprites({"art/items/letter_s.svg", "art/items/letter_x.svg", "art/items/letter_a.svg",
                                  "art/items/letter_m.svg"}));
    // Reads the letters' own switches, not whether they are visible, so the count does not depend
    // on the group.
    auto shown = [&] {
        int count = 0;
        for (const char* letter : {"A", "B", "C"})
            count += group.FindChild(letter)->ActiveSelf() ? 1 : 0;
        return count;
    };
    text.Play();
    std::set<int> counts;
    int captions = 0;
    float hiddenFor = 0.0f, shownFor = 0.0f;
    // Starts true so that a caption already up at the first frame is left out: no pause was
    // measured before it, and with captions still 0 its length is not checked either.
    bool wasShown = true;
    // A caption and its pause take at most 0.5 + 2 = 2.5 s, so later captions begin by 2.5, 5 and
    // 7.5 s, which gives the three asked for at the end.
    for (int frame = 0; frame < 600; ++frame) {  // 10 s at 60 frames a second
        const bool showing = group.ActiveSelf();
        if (showing) {
            if (!wasShown) {
                ++captions;
                // The allowance of 0.05 s is three frames, for the start and end of a pause
                // falling between two looks.
                EXPECT_GE(hiddenFor, 1.0f - 0.05f);
                EXPECT_LE(hiddenFor, 2.0f + 0.05f);
            }
            counts.insert(shown());
            hiddenFor = 0.0f;
            shownFor += 1.0f / 60.0f;
        } else {
            if (wasShown && captions > 0) EXPECT_NEAR(shownFor, 0.5f, 0.05f);  // the clip's length
            shownFor = 0.0f;
            hiddenFor += 1.0f / 60.0f;
        }
        wasShown = showing;
        t.run.Advance(1.0 / 60.0);
    }
    EXPECT_GE(captions, 3);
    for (int count : counts)
        EXPECT_TRUE(count == 2 || count == 3) << count;  // two letters, or three of the four
    text.Stop();
    // Hidden by hand in case the stop came while a caption was up; from here only a new caption
    // could show the group again.
    group.SetActive(false);
    // Longer than the longest pause of 2 s, so a caption still waiting would have appeared.
    t.run.Advance(3.0);
    EXPECT_FALSE(group.ActiveSelf());  // stopped: no caption comes back
}

// The popup fills down over its time and then denies; accepting first runs only the accept and closes it.
TEST(GameTimer, RunsDownToADenialUnlessAcceptedFirst) {
    for (const bool accept : {false, true}) {
        test::GameplayRun t;
        // The timer sits on the active parent and the popup is an inactive child, so the component
        // can take the message while nothing is shown.
        auto roots = test::BuildScene(t.run, R"({"objects": [{"name": "Timer",
            "components": [{"class": "game::GameTimer", "fields": {
                "_fillImge": {"object": "Timer/Group/Fill", "class": "engine::Image"},
                "_textInfo": {"object": "Timer/Group/Info", "class": "engine::Text"},
                "_group": "Timer/Group"}}],
            "children": [{"name": "Group", "active": false, "children": [
                {"name": "Fill", "components": [{"class": "engine::Image"}]},
                {"name": "Info", "components": [{"class": "engine::Text"}]}]}]}]})");
        engine::Object& group = *roots[0]->FindChild("Group");
        std::vector<std::string> said;
        GameTimerService show;
        show.name = GameTimerService::Show;
        show.time = 2.0f;
        show.text = "Keep the light?";
        show.onAccept = [&] { said.push_back("accept"); };
        show.onDeny = [&] { said.push_back("deny"); };
        // Handled at once: the group is up and the text set before any frame has run.
        ServicesDispatch::Execute(show);
        EXPECT_TRUE(group.ActiveSelf());
        EXPECT_EQ(group.FindChild("Info")->GetComponent<engine::Text>()->GetText(), "Keep the light?");
        // Half of the two seconds, where the fill must be strictly between its ends whichever way
        // it runs.
        t.run.Advance(1.0);
        const float fill = group.FindChild("Fill")->GetComponent<engine::Image>()->FillAmount();
        EXPECT_GT(fill, 0.0f);
        EXPECT_LT(fill, 1.0f);
        if (accept) roots[0]->GetComponent<GameTimer>()->Accept();
        // Brings the total to 2.5 s, past the end, so a countdown that went on after the accept
        // would now deny as well.
        t.run.Advance(1.5);
        // The whole list is compared, so a second answer fails the test just as a wrong one does.
        EXPECT_EQ(said, std::vector<std::string>{accept ? "accept" : "deny"});
        EXPECT_FALSE(group.ActiveSelf());
    }
}

}  // namespace
}  // namespace game
