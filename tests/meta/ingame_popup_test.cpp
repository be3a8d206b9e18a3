// The revive offer popup: its countdown, its panels and which answers count.
#include "level/end/ingame_popup.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/text/text.h"
#include "engine/ui/widgets/image.h"
#include "meta/revive/ingame_popup_controller.h"
#include "meta_run.h"

namespace {

using game::E_Mode;
using game::IngamePopup;
using game::IngamePopupController;
using game::Vx::View::Manager;
using meta_test::MetaRun;

// Held by a shared pointer that both popup callbacks copy, so the counts stay valid for answers
// that come after Open has returned. The popup member is a plain pointer: it is null when another
// screen is on top, and it may be used only while the popup exists.
struct Offer {
    int oks = 0;
    int cancels = 0;
    IngamePopupController* popup = nullptr;
};

/// Presses and releases at the centre of button `name` of the mode's panel.
bool Tap(MetaRun& run, const std::string& panel, const std::string& name) {
    // Panels share button names such as Accept, so the search starts inside the given panel. A
    // missing or hidden button returns false before any input is sent.
    engine::Object* group = run.Find(panel);
    engine::Object* button = group ? group->FindDescendant(name) : nullptr;
    if (!button || !button->ActiveInHierarchy()) return false;
    const glm::vec2 at = button->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    run.run.GetInput().PressPointer(at);
    // The frame between press and release lets the popup see the pointer down and then up; the
    // frame after the release lets the click take effect.
    run.Frames(1);
    run.run.GetInput().ReleasePointer(at);
    run.Frames(1);
    return true;
}

/// The offer for a level of `mode`, opened; it counts the opener's actions.
std::shared_ptr<Offer> Open(MetaRun& run, E_Mode mode, std::function<void()> onOk = {}, double frame = 1.0 / 60.0) {
    auto offer = std::make_shared<Offer>();
    auto data = std::make_shared<IngamePopup>(game::PopupType::ADS_NO, "Revive", nullptr, nullptr);
    // Counts before it runs the extra action, so the answer is recorded even when that action
    // closes the popup.
    data->onOk = [offer, onOk] {
        ++offer->oks;
        if (onOk) onOk();
    };
    data->onCancel = [offer] { ++offer->cancels; };
    data->mode = mode;
    Manager::Add(IngamePopupController::INGAMEPOPUP_SCENE_NAME, data);
    // One frame brings the popup to the top, where its controller can be fetched. The countdown
    // test passes 0.25 so that this first frame keeps to its quarter-second steps too.
    run.run.Frame(frame);
    offer->popup = dynamic_cast<IngamePopupController*>(Manager::TopController());
    return offer;
}

TEST(IngamePopup, CountsDownFiveSecondsAndDeclinesOnceWhenUntouched) {
    MetaRun run;
    auto offer = Open(run, E_Mode::Hide, {}, 0.25);
    ASSERT_TRUE(offer->popup);
    auto* ring = run.Find("HidePanel")->FindDescendant("Ring")->GetComponent<engine::Image>();
    auto* time = run.Find("HidePanel")->FindDescendant("Time")->GetComponent<engine::Text>();
    // Quarter-second frames: the label shows the time left as the frame began, rounded half to even.
    while (offer->popup->Timer() > 4.0f + 1e-4f)
        run.run.Frame(0.25);
    run.run.Frame(0.25);  // shows 4 s left
    EXPECT_EQ(time->GetText(), "4");
    // 4 s of the 5 s fill 0.8 of the ring, which is above the 70 % limit for green.
    EXPECT_FLOAT_EQ(ring->FillAmount(), 0.8f);
    EXPECT_EQ(ring->GetColor(), engine::Color::FromHex(0x4fe0a8ffu)) << "green above 70 %";
    while (offer->popup->Timer() > 2.5f + 1e-4f)
        run.run.Frame(0.25);
    run.run.Frame(0.25);  // shows 2.5 s left
    // Rounding half to even turns 2.5 into 2, where rounding half up would give 3. The ring shows
    // the exact share, 2.5 of 5.
    EXPECT_EQ(time->GetText(), "2");
    EXPECT_FLOAT_EQ(ring->FillAmount(), 0.5f);
    EXPECT_EQ(ring->GetColor(), engine::Color::FromHex(0xff4a4affu));
    EXPECT_EQ(offer->cancels, 0);
    // After the last quarter-second frame 2.25 s are left. Three seconds pass the end of the
    // countdown and leave 0.75 s in which a repeated decline would be counted.
    run.Frames(3 * 60);
    EXPECT_EQ(offer->cancels, 1);
    EXPECT_EQ(offer->oks, 0);
    EXPECT_EQ(Manager::TopController(), offer->popup) << "the opener closes it, not the popup";
    offer->popup->OnKeyBack();
    run.Frames(30);
    EXPECT_EQ(Manager::TopController(), offer->popup) << "the back key cannot decline";
}

TEST(IngamePopup, ShowsOnlyThePanelOfTheLevelsMode) {
    const std::pair<E_Mode, const char*> cases[] = {
        {E_Mode::Hide, "HidePanel"}, {E_Mode::Collect, "CollectPanel"}, {E_Mode::Hunter, "HunterPanel"}};
    for (const auto& [mode, shown] : cases) {
        MetaRun run;
        ASSERT_TRUE(Open(run, mode)->popup);
        // All three panels are checked for each mode, so a second panel left showing fails the
        // test just as a missing one does.
        for (const char* panel : {"HidePanel", "CollectPanel", "HunterPanel"})
            EXPECT_EQ(run.Visible(panel), std::string(panel) == shown) << shown << " " << panel;
    }
}

TEST(IngamePopup, ADeclineEndsTheAnswersButAFailedAcceptDoesNot) {
    MetaRun run;
    auto offer = Open(run, E_Mode::Hide);
    ASSERT_TRUE(run.Settle());
    // An accept whose ad failed: the offer stays, both buttons still answer.
    ASSERT_TRUE(Tap(run, "HidePanel", "Accept"));
    ASSERT_TRUE(Tap(run, "HidePanel", "Accept"));
    EXPECT_EQ(offer->oks, 2);
    ASSERT_TRUE(Tap(run, "HidePanel", "Decline"));
    // Nothing in this test closes the popup, so the buttons can still be tapped after the first
    // decline. Neither this decline nor the accept after it may add to the counts.
    ASSERT_TRUE(Tap(run, "HidePanel", "Decline"));
    ASSERT_TRUE(Tap(run, "HidePanel", "Accept"));
    EXPECT_EQ(offer->cancels, 1);
    EXPECT_EQ(offer->oks, 2);
}

TEST(IngamePopup, NoAnswerCountsOnceItIsClosing) {
    MetaRun run;
    auto offer = Open(run, E_Mode::Collect, [] { Manager::Close(); });
    ASSERT_TRUE(run.Settle());
    ASSERT_TRUE(Tap(run, "CollectPanel", "Accept"));  // the opener closes it at once
    // These calls bypass the buttons, so the popup's own methods have to refuse an answer while it
    // is closing. They come before Settle because the pointer is good only until the popup has
    // gone.
    offer->popup->Accept();
    offer->popup->Decline();
    run.Frames(2);
    EXPECT_EQ(offer->oks, 1);
    EXPECT_EQ(offer->cancels, 0);
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(Manager::stackCount(), 0);
}

}  // namespace
