#include "meta/rating/rating_controller.h"

#include <fmt/format.h>

#include "ads/core/manager/trevik_ads_manager.h"
#include "analytics/firebase/firebase_manager.h"
#include "engine/registry/registry.h"
#include "meta/common/screen_leave.h"
#include "meta/rating/in_app_review.h"

namespace game {

void RatingController::OnStart() {
    if (engine::Slider* slider = _rateSlider.Get()) slider->SetValue(5.0f);
}

void RatingController::OnRateButton() {
    if (_rating || IsLeaving()) return;
    // Not owned by the screen: a rating given is recorded even when the player has left during the review.
    Co_Rate().Forget();
}

engine::Task<> RatingController::Co_Rate() {
    const engine::Handle<RatingController> self(this);
    _rating = true;
    const engine::Slider* slider = _rateSlider.Get();
    const float value = slider ? slider->Value() : 0.0f;
    if (value >= 4.0f) {
        // Coming back from the store's card would otherwise bring an app-resume ad.
        if (auto* ads = TrevikGames::TrevikAds::TrevikAdsManager::Instance()) ads->BlockResumeAdNextShow(1);
        co_await InAppReview::Co_Review();
    }
    FirebaseManager::LogEvent(fmt::format("Rate_Rated_{}", value));
    // The review may have outlasted the screen's turn on top: close only this one, and only once.
    if (RatingController* screen = self.Get()) {
        screen->_rating = false;
        ScreenLeave::Close(*screen);
    }
}

void RatingController::Exit() {
    ScreenLeave::Close(*this);
}

void RatingController::Describe(engine::Class<RatingController>& type) {
    type.Field("rateSlider", &RatingController::_rateSlider)
        .Operation("OnRateButton", &RatingController::OnRateButton)
        .Operation("Exit", &RatingController::Exit);
}

}  // namespace game
