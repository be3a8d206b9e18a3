/*
 * Runs the tutorial steps in a small scene and checks when each hint shows, when it ends and
 * whether the profile records it. Tests drive a step by Play, by setting its state, by a pointer
 * press or by level messages, then advance time in frames of 0.1 s. The results are read from the
 * hint objects, the step's state and the stored profile. The step kinds differ in what counts as
 * seen: the drag and run hints record on completion, the phase text when its object goes after
 * being played, and the toggled hint not at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/clip_animation.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/layout/rect_transform.h"
#include "foundation/bus/services_dispatch.h"
#include "gameplay/level/gameplay_service.h"
#include "gameplay/profile/user.h"
#include "stage/stage_content_run.h"
#include "stage/tutorial/drag_to_move_tut.h"
#include "stage/tutorial/in_phase_tut.h"
#include "stage/tutorial/run_tut.h"
#include "stage/tutorial/toggle_object_tut.h"

namespace game {
namespace {

// The level screen's steps as a scene holds them: hints start hidden; the drag hint leads to the run hint.
constexpr const char* kSteps = R"({"objects": [
  {"name": "DragToMove", "components": [
    {"class": "game::DragToMoveTut", "fields": {"_dragToMove": "#hand", "_nextStep": "RunTut"}}],
   "children": [{"name": "Hand", "id": "hand", "active": false}]},
  {"name": "RunTut", "components": [
    {"class": "game::RunTut", "fields": {"_tutObjs": ["#runText", "#runArrow"], "_anim": "#runAnim"}}],
   "children": [
     {"name": "RunText", "id": "runText", "active": false},
     {"name": "RunArrow", "id": "runArrow", "active": false},
     {"name": "RunAnim", "id": "runAnim", "components": [
       {"class": "engine::ClipAnimation", "fields": {"_clips": [
         {"name": "Pulse", "length": 1.5, "curves": [{"path": "", "property": "scale.x", "curve": [[0, 1], [1.5, 2]]}]}]}}]}]},
  {"name": "HideInPhaseTut", "components": [{"class": "game::InPhaseTut", "fields": {"_text": "#phaseText"}}],
   "children": [{"name": "PhaseText", "id": "phaseText", "components": [
     {"class": "engine::RectTransform", "fields": {"_anchoredPosition": [40, 300]}}]}]},
  {"name": "Flying", "components": [
    {"class": "game::ToggleObjectTut", "fields": {"Name": "You're flying", "_go": "#wings", "_nextStep": "Missing"}}],
   "children": [{"name": "Wings", "id": "wings", "active": false}]}
]})";

// Builds the scene of `kSteps` afresh for each test. `roots` follows the order of the objects
// there: 0 drag, 1 run, 2 phase text, 3 flying.
struct Steps : ::testing::Test {
    Steps() { roots = test::BuildScene(t.run, kSteps); }
    // Looks the step up by its name at each call, so a step built later under the same name is
    // found once the first is gone. "You're flying" is found by its `Name` field, the others by
    // their object's name.
    static TutorialStep& Step(const char* name) {
        TutorialStep* step = TutorialStep::Find(name);
        EXPECT_TRUE(step) << name;
        return *step;
    }
    // `root` indexes `roots`, which holds plain pointers: once a test destroys a root and runs a
    // frame, its index must not be used again.
    engine::Object& Hint(size_t root, const char* name) const { return *roots[root]->FindChild(name); }
    void Seconds(float seconds) {
        // Rounded, not cut: a quotient such as 0.3 / 0.1 may fall just under 3 in floating point
        // and would lose a frame.
        for (long i = 0, n = std::lround(seconds / 0.1f); i < n; ++i)
            t.run.Frame(0.1);
    }
    /// The item as the saved profile holds it (what the next launch sees).
    int Saved(const std::string& item) {
        if (!t.run.Prefs()->HasKey(User::USER_DATA)) return 0;  // never saved
        UserData stored;
        std::string error;
        // A profile that cannot be parsed gives -1, which matches neither the 0 nor the 1 the
        // tests expect, so it cannot pass for "not recorded".
        if (!UserData::FromJson(t.run.Prefs()->GetString(User::USER_DATA), stored, error)) return -1;
        const int* amount = stored.ownItems.Find(item);
        return amount ? *amount : 0;
    }
    // `entered` says how many times the phase has been entered, which tells a first Hide from a
    // return to it; `seconds` is the phase's length. The message is delivered within the call, so
    // tests can check some effects without running a frame.
    void Send(const char* command, E_Phase phase = E_Phase::Notset, int entered = 0, float seconds = 0.0f) {
        GameplayService message = GameplayService::Make(command);
        message.phase = phase;
        message.intParam = entered;
        message.geneFloat = seconds;
        ServicesDispatch::Execute(message);
    }

    test::StageContentRun t;
    std::vector<engine::Object*> roots;
};

TEST_F(Steps, TheDragHintEndsByItselfAfterTenSecondsOrAtTheFirstPress) {
    Step("DragToMove").Play();
    EXPECT_TRUE(Hint(0, "Hand").ActiveSelf());
    EXPECT_EQ(Step("DragToMove").State().Value(), TutorialStep::E_State::Playing);
    // 98 frames, just short of the 10 s limit; the 3 frames after the check bring the time to 10.1
    // s.
    Seconds(9.8f);
    EXPECT_TRUE(Hint(0, "Hand").ActiveSelf());
    Seconds(0.3f);
    EXPECT_FALSE(Hint(0, "Hand").ActiveSelf());
    EXPECT_EQ(Step("DragToMove").State().Value(), TutorialStep::E_State::Complete);
    EXPECT_EQ(Saved("DragToMove"), 1);

    // Seen: a later level's Play shows nothing.
    Step("DragToMove").Play();
    EXPECT_FALSE(Hint(0, "Hand").ActiveSelf());
}

TEST_F(Steps, APressCompletesTheDragHintAndDropsItsTimeout) {
    Step("DragToMove").Play();
    Seconds(3.0f);
    t.run.GetInput().PressPointer({200, 500});
    t.run.Frame(0.1);
    EXPECT_FALSE(Hint(0, "Hand").ActiveSelf());
    EXPECT_EQ(Saved("DragToMove"), 1);
    // Brings the time to about 11.1 s, past the moment the timeout would have fired.
    Seconds(8.0f);
    EXPECT_EQ(Saved("DragToMove"), 1);  // the 10 s call would have recorded it a second time
}

TEST_F(Steps, ACompletedStepPlaysItsNextOneAndAMissingNextIsSkipped) {
    Step("DragToMove").Play();
    // Completing the state by hand is enough to start the next step, with no press, timeout or
    // frame in between.
    Step("DragToMove").State().SetValue(TutorialStep::E_State::Complete);
    EXPECT_TRUE(Hint(1, "RunText").ActiveSelf());  // "RunTut" is playing
    EXPECT_EQ(Step("RunTut").State().Value(), TutorialStep::E_State::Playing);

    // The capture must be in place before the state changes, since the warning about the absent
    // step is logged during that change.
    engine::LogCapture log;
    Step("You're flying").State().SetValue(TutorialStep::E_State::Complete);
    EXPECT_TRUE(log.Contains("Missing", engine::LogLevel::Warning));
}

TEST_F(Steps, TheRunHintLastsItsAnimationAndCountsOnlyWhenItFinished) {
    Step("RunTut").Play();
    EXPECT_TRUE(Hint(1, "RunText").ActiveSelf());
    EXPECT_TRUE(Hint(1, "RunArrow").ActiveSelf());
    EXPECT_TRUE(Hint(1, "RunAnim").GetComponent<engine::ClipAnimation>()->IsPlaying("Pulse"));
    // The hint ends at 1.6 s: 15 frames leave it showing, and the 2 frames after the checks take
    // it to 1.7 s.
    Seconds(1.5f);
    EXPECT_TRUE(Hint(1, "RunText").ActiveSelf());  // 1.5 s clip + 0.1 s
    EXPECT_EQ(Saved("RunTut"), 0);
    Seconds(0.2f);
    EXPECT_FALSE(Hint(1, "RunText").ActiveSelf());
    EXPECT_FALSE(Hint(1, "RunArrow").ActiveSelf());
    EXPECT_EQ(Step("RunTut").State().Value(), TutorialStep::E_State::Complete);
    EXPECT_EQ(Saved("RunTut"), 1);
}

TEST_F(Steps, ARunHintCutShortByTheLevelsEndPlaysAgainNextTime) {
    Step("RunTut").Play();
    Seconds(0.5f);
    // Destroyed 0.5 s in. The 2 s that follow run well past the 1.6 s end, so a delayed completion
    // that outlived the step would show up as a record.
    t.run.GetWorld().Destroy(*roots[1]);
    Seconds(2.0f);
    EXPECT_EQ(Saved("RunTut"), 0);
    EXPECT_FALSE(User::OwnItem("RunTut"));
}

TEST_F(Steps, ThePhaseTextShakesWhenAngryShowsOnASecondHideAndHidesAtTheResult) {
    auto* text = Hint(2, "PhaseText").GetComponent<engine::RectTransform>();
    Send(GameplayService::ChangePhase, E_Phase::Angry, 1, 5.0f);  // before Play: nothing
    Seconds(0.5f);
    EXPECT_EQ(text->AnchoredPosition(), glm::vec2(40, 300));

    Step("HideInPhaseTut").Play();
    Send(GameplayService::ChangePhase, E_Phase::Angry, 1, 5.0f);
    Seconds(0.5f);
    EXPECT_NE(text->AnchoredPosition(), glm::vec2(40, 300));  // shaking

    // Hidden by hand so that the first Hide entry has something visible to do.
    Hint(2, "PhaseText").SetActive(false);
    Send(GameplayService::ChangePhase, E_Phase::Hide, 1);  // the first entry only shows it
    EXPECT_TRUE(Hint(2, "PhaseText").ActiveSelf());
    // Only 0.8 s of the 5 s shake has passed, so the text moves on unless the message stopped it.
    Seconds(0.3f);
    EXPECT_NE(text->AnchoredPosition(), glm::vec2(40, 300));  // still shaking

    Send(GameplayService::ChangePhase, E_Phase::Hide, 2);  // back to hiding after a revive: the shake stops
    // About 1.1 s into the 5 s shake: it cannot have run out by itself, so standing exactly at the
    // authored place means it was stopped and the place restored.
    Seconds(0.3f);
    EXPECT_EQ(text->AnchoredPosition(), glm::vec2(40, 300));
    EXPECT_TRUE(Hint(2, "PhaseText").ActiveSelf());
    EXPECT_EQ(Step("HideInPhaseTut").State().Value(), TutorialStep::E_State::Notset);

    Send(GameplayService::Result);
    EXPECT_FALSE(Hint(2, "PhaseText").ActiveSelf());
    // The result hides the text but records nothing; the record waits until the step's object is
    // destroyed, as the next test shows.
    EXPECT_EQ(Saved("HideInPhaseTut"), 0);
}

TEST_F(Steps, ThePhaseTextCountsAsSeenWhenTheLevelGoesOnlyIfItPlayed) {
    t.run.GetWorld().Destroy(*roots[2]);
    // The frame lets the destruction finish, so that the step built next is the only one under
    // this name.
    Seconds(0.1f);
    EXPECT_EQ(Saved("HideInPhaseTut"), 0);

    // This step has no `_text`, so it also shows that Play, the messages and the destruction work
    // without one.
    auto again = test::BuildScene(t.run, R"({"objects": [{"name": "HideInPhaseTut", "components": [
        {"class": "game::InPhaseTut"}]}]})");
    Step("HideInPhaseTut").Play();
    Send(GameplayService::Result);  // a lost level counts too
    t.run.GetWorld().Destroy(*again[0]);
    Seconds(0.1f);
    EXPECT_EQ(Saved("HideInPhaseTut"), 1);
    EXPECT_EQ(TutorialStep::Find("HideInPhaseTut"), nullptr);

    // Its handler went with it: a message now reaches no freed step (the sanitiser would tell).
    Send(GameplayService::ChangePhase, E_Phase::Angry, 1, 5.0f);
    Seconds(0.1f);
}

TEST_F(Steps, AToggledHintShowsAndHidesAndRecordsNothing) {
    Step("You're flying").Play();
    EXPECT_TRUE(Hint(3, "Wings").ActiveSelf());
    Step("You're flying").Stop();
    EXPECT_FALSE(Hint(3, "Wings").ActiveSelf());
    // With nothing recorded, the second Play below is free to show the hint again, unlike the drag
    // hint.
    EXPECT_FALSE(User::OwnItem("You're flying"));
    Step("You're flying").Play();  // played again whatever the profile says
    EXPECT_TRUE(Hint(3, "Wings").ActiveSelf());
}

}  // namespace
}  // namespace game
