#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/task/task.h"
#include "engine/ui/widgets/slider.h"
#include "presentation/screens/controller.h"

namespace engine {
template <class T>
class Class;
}

namespace game {

/// "Rating": the player gives the game one to five stars. Four or more go on to the store's in-app review (and
/// spare the player the app-resume ad that returning from it would bring); fewer are only recorded. Either way the
/// rating is reported as "Rate_Rated_<stars>" and the screen closes. The back key does nothing. The game does not
/// open it yet.
class RatingController : public Vx::View::Controller {
public:
    static constexpr const char* RATING_SCENE_NAME = "Rating";

    static void Describe(engine::Class<RatingController>& type);

    std::string SceneName() const override { return RATING_SCENE_NAME; }
    void OnKeyBack() override {}

    /// The rate button: reviews when the stars ask for it, then records the rating and closes.
    void OnRateButton();
    /// The exit button: closes without a rating.
    void Exit();

    /// The rate button's whole flow, for whoever wants to wait for it. The rating is reported even when the screen
    /// has gone meanwhile; the screen closes only while it is the open top one.
    engine::Task<> Co_Rate();

protected:
    void OnStart() override;

private:
    engine::Handle<engine::Slider> _rateSlider;  // 1 to 5 in whole steps
    bool _rating = false;                        // a rate button press is being handled
};

}  // namespace game
