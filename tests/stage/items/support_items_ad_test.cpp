/*
 * Follows an ad-gated pickup from the touch to its outcome: the game pauses, the popup or the ad
 * opens, and the game resumes with or without the effect. Offer places the pickup on the player
 * and writes pauses, resumes and announcements into one list, so a single comparison checks both
 * their content and their order. The tests then play the user and the ad SDK, through the popup's
 * onOk and the fake interstitial's Sdk calls.
 */
#include <gtest/gtest.h>

#include "stage/items/ad_room.h"
#include "stage/items/support_items.h"
#include "stage/items/support_items_service.h"
#include "support/has_value.h"

namespace game {
namespace {

using test::AdRoom;

/// An ad-gated special on the player, and one line per level message and pickup announcement, in order.
struct Offer {
    // The handlers capture this, so an Offer must stay where it was built; declared after the room
    // in each test, it is also destroyed before it.
    explicit Offer(AdRoom& room) : room(room) {
        _level = ServicesDispatch::Add<GameplayService>([this](GameplayService& message) {
                     if (message.name == GameplayService::Pause || message.name == GameplayService::Resume)
                         lines.push_back(message.name);
                 }).Scoped();
        _items = ServicesDispatch::Add<SupportItemsService>([this](SupportItemsService& message) {
                     ASSERT_NE(message.item, nullptr);
                     // Builds lines such as "ApplyEffect Special ad 7 walking": message, item, ad
                     // or free, duration cut to whole seconds, and the player's state at that
                     // moment. The member is reached as this->room because the constructor's
                     // parameter has the same name and is not captured.
                     lines.push_back(message.name + " " + message.itemName + (message.requireAds ? " ad" : " free") +
                                     " " + std::to_string(static_cast<int>(message.item->MaxDuration())) +
                                     (this->room.player->Has(Player::E_State::Fly) ? " flying" : " walking"));
                 }).Scoped();
        engine::Object& object = room.Spawn("templates/stage/items/special", {6, 6, 0});
        pickup = object.Self();
        room.Get<SupportItems>(object).Setup(2);
        room.Seconds(1.2f);  // armed, touched
    }
    AdRoom& room;
    // Tests false once the object is gone, which shows that the touch removed the pickup.
    engine::Handle<engine::Object> pickup;
    std::vector<std::string> lines;

private:
    engine::Subscription _level, _items;
};

TEST(SupportItemsAd, AWatchedAdAppliesTheGoneItemsEffectsThenResumes) {
    AdRoom room;
    Offer offer(room);
    EXPECT_FALSE(offer.pickup) << "the pickup went at the touch";
    room.Seconds(0.3f);
    const auto opened = room.popup.Opened();
    ASSERT_HAS_VALUE(opened);
    EXPECT_EQ(opened->itemName, "Special");
    EXPECT_EQ(offer.lines, std::vector<std::string>{"Pause"});

    opened->onOk();  // "yes": the fake-reward interstitial
    room.Seconds(0.2f);
    ASSERT_EQ(room.Inter().log.showTimes.size(), 1u);
    room.Inter().SdkShown();
    room.Seconds(0.1f);
    room.Inter().SdkClosed();
    room.Seconds(0.2f);
    // The line says "walking" although the player flies right after: here the announcement goes
    // out before the flight begins. Resume comes last, so play continues with the effect already
    // given.
    EXPECT_EQ(offer.lines, (std::vector<std::string>{"Pause", "ApplyEffect Special ad 7 walking", "Resume"}));
    EXPECT_TRUE(room.player->Has(Player::E_State::Fly));
    EXPECT_EQ(room.run.GetWorld().ActiveScene().FindRoot("PendingPickup"), nullptr) << "the kept copy went too";
}

TEST(SupportItemsAd, AnAdThatFailsOnlyResumes) {
    AdRoom room;
    Offer offer(room);
    room.Seconds(0.3f);
    const auto opened = room.popup.Opened();
    ASSERT_HAS_VALUE(opened);
    opened->onOk();
    room.Seconds(0.2f);
    ASSERT_EQ(room.Inter().log.showTimes.size(), 1u);
    // The ad was asked for but never appeared, so there is no reward, yet the pause must still be
    // lifted or the level would stay frozen.
    room.Inter().SdkShowFailed("admob-interstitial");
    room.Seconds(0.3f);
    EXPECT_EQ(offer.lines, (std::vector<std::string>{"Pause", "Resume"}));
    EXPECT_FALSE(room.player->Has(Player::E_State::Fly));
}

TEST(SupportItemsAd, WithoutThePopupSwitchTheAdComesAtOnce) {
    // The override goes in through the constructor because the room fetches remote values before
    // it starts the ads.
    AdRoom room({{"game_config", R"({"will_show_popup_reward_item": false})"}});
    Offer offer(room);
    room.Seconds(0.3f);
    EXPECT_FALSE(room.popup.Opened().has_value());
    // Nobody has called onOk here; the touch alone led to the ad.
    ASSERT_EQ(room.Inter().log.showTimes.size(), 1u);
    room.Inter().SdkShown();
    room.Inter().SdkClosed();
    room.Seconds(0.2f);
    EXPECT_EQ(offer.lines, (std::vector<std::string>{"Pause", "ApplyEffect Special ad 7 walking", "Resume"}));
}

TEST(SupportItemsAd, AnAnswerAfterThePlayerHasGoneAppliesAndResumesNothing) {
    AdRoom room;
    Offer offer(room);
    room.Seconds(0.3f);
    const auto opened = room.popup.Opened();
    ASSERT_HAS_VALUE(opened);
    opened->onOk();
    room.Seconds(0.2f);
    room.Inter().SdkShown();
    room.run.GetWorld().Destroy(room.player->GetObject());  // the level goes while the ad is up
    // Lets a frame pass after the destruction, so the closing ad finds the player already gone.
    room.Frame();
    room.Inter().SdkClosed();
    room.Seconds(0.2f);
    // Neither an effect nor a Resume follows: the late answer must not touch a player or a level
    // that no longer exists.
    EXPECT_EQ(offer.lines, std::vector<std::string>{"Pause"});
}

}  // namespace
}  // namespace game
