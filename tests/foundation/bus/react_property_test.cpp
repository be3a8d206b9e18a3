/*
 * Checks a value holder that tells its subscribers about changes. The cases cover when a callback
 * runs, what happens when the property or the subscription dies first, and the JSON form, which
 * carries the value and no subscribers.
 */
#include "foundation/bus/react_property.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/bus/react_property_json.h"

namespace game {
namespace {

enum class GameState { Idle, Playing, Paused };

TEST(ReactProperty, CallsSubscribersOnlyOnChangeAfterTheValueIsStored) {
    ReactProperty<GameState> state(GameState::Playing);
    std::vector<GameState> heard;
    auto subscription = state.Subscription([&](const GameState& value) {
        // Reading the property inside the callback must already give the new value.
        EXPECT_EQ(state.Value(), value);
        heard.push_back(value);
    });
    // Equal to the value given at construction, so nobody is called.
    state.SetValue(GameState::Playing);
    EXPECT_TRUE(heard.empty());
    state.SetValue(GameState::Paused);
    EXPECT_EQ(heard, std::vector<GameState>{GameState::Paused});
    subscription.Dispose();
    state.SetValue(GameState::Idle);
    EXPECT_EQ(heard.size(), 1u);
}

TEST(ReactProperty, DisposableOutlivingItsPropertyDoesNothing) {
    ServiceDisposable subscription;
    {
        ReactProperty<int> property;
        subscription = property.Subscription([](const int&) {});
    }
    subscription.Dispose();  // the sanitizer build fails here if it touches the destroyed property
    subscription.Dispose();
}

TEST(ReactProperty, SubscriberMayDestroyThePropertyMidChange) {
    auto property = std::make_unique<ReactProperty<int>>();
    std::vector<int> heard;
    // The returned disposable is dropped, yet the handler stays subscribed: letting go of it does
    // not unsubscribe.
    property->Subscription([&](const int& value) {
        heard.push_back(value);
        property.reset();
    });
    // Runs after the first handler has destroyed the property, so the handlers and the value must
    // outlive it for 3 to arrive here as 30.
    property->Subscription([&](const int& value) { heard.push_back(value * 10); });
    property->SetValue(3);
    EXPECT_EQ(heard, (std::vector<int>{3, 30}));
}

TEST(ReactProperty, JsonHoldsTheBareValueAndReadsBackWithoutSubscribers) {
    ReactProperty<GameState> property(GameState::Paused);
    property.Subscription([](const GameState&) {});
    const nlohmann::ordered_json json = property;
    // Paused is the third enumerator, so it is written as the number 2 with no object around it.
    EXPECT_EQ(json.dump(), "2");
    const auto back = json.get<ReactProperty<GameState>>();
    EXPECT_EQ(back.Value(), GameState::Paused);
    EXPECT_EQ(back.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace game
