/*
 * Takes screens through a scenes manager with real input and frames, and checks a holder that
 * keeps objects across scene loads. A screen asked for by name appears some frames later, so the
 * tests step until the top controller has the expected type before touching it. The holder files
 * objects under a key, hands them out once and can destroy one after a set time. The manager and
 * the holder's instance are reached through static calls, so a test works on whichever run is
 * current.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/layout/rect_transform.h"
#include "meta/dormant/dont_destroy_helper.h"
#include "meta/dormant/policy_agreement_controller.h"
#include "meta/dormant/template_screens.h"
#include "presentation/scenes_manager/controller.h"
#include "presentation/scenes_manager/manager.h"
#include "screens_fixture.h"
#include "support/has_value.h"

// The screens of the second framework that the game keeps for later (the policy agreement and the two templates)
// on their shipped scenes, and the persistent holder.

namespace {

using game::DontDestroyHelper;
using game::PolicyAgreementController;
using LumatraManager = game::Lumatra::ScenesManager::Manager;
using meta_test::MetaRun;
using meta_test::ScreensRun;

// The condition is tested before each frame, so one that already holds costs no time. The default
// of 3 s allows 180 frames. The last call also catches a condition met by the final frame, so it
// must be harmless to call repeatedly.
bool Until(MetaRun& run, const std::function<bool()>& done, double seconds = 3.0) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i)
        run.Frames(1);
    return done();
}

TEST(PolicyAgreement, AcceptingIsStoredForLaterLaunchesAndReported) {
    test::TempFolder later;  // the data folder of a later launch
    {
        // The inner block ends this run before the second one is built, so the two never have
        // their preferences open together.
        ScreensRun run;
        EXPECT_FALSE(PolicyAgreementController::HasAcceptedPolicy()) << "a fresh install";
        LumatraManager::Load(PolicyAgreementController::POLICYAGREEMENT_SCENE_NAME);
        ASSERT_TRUE(Until(run, [] { return LumatraManager::TopController() != nullptr; }));
        auto* screen = dynamic_cast<PolicyAgreementController*>(LumatraManager::TopController());
        ASSERT_TRUE(screen);
        run.run.GetInput().PressBack();
        run.Frames(10);
        // The same controller object must still be on top, not merely another screen of the same
        // kind.
        EXPECT_EQ(LumatraManager::TopController(), screen) << "the back key does nothing";
        engine::Object* accept = screen->GetObject().FindDescendant("Accept");
        ASSERT_TRUE(accept);
        // The tap point comes from the button's laid-out rectangle, so the test does not depend on
        // where the scene puts it.
        const glm::vec2 at = accept->GetComponent<engine::RectTransform>()->ScreenRect().Center();
        run.run.GetInput().PressPointer(at);
        // Press and release fall in separate frames, as in a real tap.
        run.Frames(1);
        run.run.GetInput().ReleasePointer(at);
        run.Frames(1);
        EXPECT_TRUE(PolicyAgreementController::HasAcceptedPolicy());
        const auto names = run.EventNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "Policy_Btn_Accept_Tap"), 1);
        // The copy below reads the file on disk while this run is still alive, so the values have
        // to be written out first.
        run.run.Prefs()->SaveNow();
        const std::filesystem::path stored = run.run.Prefs()->FilePath();
        // The file keeps its name, because Open is given only the folder and has to find it there.
        std::filesystem::copy_file(stored, std::filesystem::path(later.Path()) / stored.filename());
    }
    engine::Run again(MetaRun::Options(later.Path()));
    std::string error;
    auto prefs = engine::Preferences::Open(later.Path(), &error);
    ASSERT_TRUE(prefs) << error;
    // Ownership passes to the new run, and the local pointer is empty afterwards.
    again.AttachPreferences(std::move(prefs));
    EXPECT_TRUE(PolicyAgreementController::HasAcceptedPolicy());
}

// The two template screens with the game's own controllers: the main screen, and the popup 10 above it.
TEST(TemplateScreens, TheTemplatesOpenAsMainScreenAndPopup) {
    MetaRun run;
    engine::LogCapture log;
    LumatraManager::SetSceneFadeDuration(0.0f);
    LumatraManager::Load(game::TemplateController::TEMPLATE_SCENE_NAME);
    ASSERT_TRUE(Until(run, [] { return dynamic_cast<game::TemplateController*>(LumatraManager::TopController()); }));
    LumatraManager::Add(game::PopupTemplateController::POPUPTEMPLATE_SCENE_NAME);
    ASSERT_TRUE(
        Until(run, [] { return dynamic_cast<game::PopupTemplateController*>(LumatraManager::TopController()); }));
    auto* popup = LumatraManager::TopController();
    EXPECT_EQ(popup->SceneName(), "PopupTemplate");
    ASSERT_TRUE(popup->Canvas());
    EXPECT_EQ(popup->Canvas()->SortingOrder(), 10);
    // This list starts with the topmost screen.
    EXPECT_EQ(LumatraManager::OpenScreens(), (std::vector<std::string>{"PopupTemplate", "Template"}));
    // The main screen cannot be closed this way: the call only leaves the message checked next,
    // and the popup stays open.
    LumatraManager::Close(*LumatraManager::MainController());
    EXPECT_TRUE(log.Contains("Only added scene can be closed.", engine::LogLevel::Info));
    LumatraManager::Close(*popup);
    ASSERT_TRUE(Until(run, [] { return LumatraManager::OpenScreens() == std::vector<std::string>{"Template"}; }));
}

// The base is built first, so its world exists when the holder is created. The reference points to
// a component owned by that world and is good only as long as the holder lives.
struct HolderRun : MetaRun {
    HolderRun() : helper(run.GetWorld().CreateObject("Holder").AddComponent<DontDestroyHelper>()) {}
    engine::Object& Loose(const std::string& name) { return run.GetWorld().CreateObject(name); }
    DontDestroyHelper& helper;
};

TEST(DontDestroyHelper, PulledObjectsComeBackOnceAndUnknownKeysAnswerNone) {
    HolderRun run;
    EXPECT_EQ(DontDestroyHelper::Instance(), &run.helper);
    EXPECT_FALSE(run.helper.Pull("never").has_value());
    engine::Object& a = run.Loose("A");
    engine::Object& b = run.Loose("B");
    run.helper.Push("pair", {&a, &b});
    EXPECT_EQ(a.Parent(), &run.helper.GetObject());
    // A key still in use is refused, not replaced or extended. The pull below shows that the first
    // two objects are still filed under it.
    EXPECT_THROW(run.helper.Push("pair", {&run.Loose("C")}), std::invalid_argument);
    const auto pulled = run.helper.Pull("pair");
    ASSERT_HAS_VALUE(pulled);
    ASSERT_EQ(pulled->size(), 2u);
    EXPECT_EQ((*pulled)[0].Get(), &a);
    EXPECT_EQ((*pulled)[1].Get(), &b);
    EXPECT_EQ(b.Parent(), &run.helper.GetObject()) << "pulling does not move them back";
    EXPECT_FALSE(run.helper.Pull("pair").has_value()) << "a second pull";
}

TEST(DontDestroyHelper, HeldObjectsOutliveASceneLoadAndADeadOneReadsEmpty) {
    HolderRun run;
    engine::Object& kept = run.Loose("Kept");
    engine::Object& gone = run.Loose("Gone");
    engine::Object& timed = run.Loose("Timed");
    run.helper.Push("held", {&kept, &gone});
    // This form takes no key, only a lifetime in seconds, so the object cannot be pulled back by
    // name.
    run.helper.Push(timed, 1.0f);
    // A handle can still be asked after the object is destroyed, whereas the reference would
    // dangle.
    const engine::Handle<engine::Object> timedHandle = timed.Self();
    run.run.Scenes().Load("PopupTemplate", engine::LoadMode::Single);
    run.Frames(3);
    // The object dies while it is still filed. Its place is kept, so the pull returns two entries
    // with the second one empty, and the order of the others does not shift.
    run.run.GetWorld().Destroy(gone);
    run.Frames(1);
    EXPECT_TRUE(timedHandle) << "before its time";
    const auto pulled = run.helper.Pull("held");
    ASSERT_HAS_VALUE(pulled);
    ASSERT_EQ(pulled->size(), 2u);
    EXPECT_EQ((*pulled)[0].Get(), &kept) << "survived the load";
    EXPECT_FALSE((*pulled)[1]) << "destroyed meanwhile";
    // With the 4 frames already run this makes 64, just past the 60 that one second takes.
    run.Frames(60);
    EXPECT_FALSE(timedHandle) << "destroyed after its second";
}

TEST(DontDestroyHelper, ASecondHolderRemovesItself) {
    HolderRun run;
    auto& second = run.run.GetWorld().CreateObject("Second").AddComponent<DontDestroyHelper>();
    const engine::Handle<engine::Component> handle(&second);
    run.Frames(1);
    // The second holder is gone after a single frame, and the instance still names the first.
    EXPECT_FALSE(handle);
    EXPECT_EQ(DontDestroyHelper::Instance(), &run.helper);
}

}  // namespace
