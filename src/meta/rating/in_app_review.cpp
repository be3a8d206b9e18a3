/*
 * Asks the store for a review flow, shows it, and opens the web listing if either step fails.
 * Co_Review turns each callback into an awaited result, so the two steps run in order within one
 * coroutine.
 */
#include "meta/rating/in_app_review.h"

#include <optional>
#include <string>

#include "analytics/firebase/firebase_manager.h"
#include "engine/task/completion_source.h"
#include "foundation/constants/const.h"
#include "meta/rating/open_url_script.h"
#include "sdk/in_app_review.h"

namespace game {

namespace {

using sdk::review::ReviewErrorCode;

struct RequestAnswer {
    // Starts as a failure, so an answer that was never filled in cannot pass for a success.
    ReviewErrorCode error = ReviewErrorCode::InternalError;
    std::optional<sdk::review::ReviewInfo> info;
};

void FallBackToListing(const char* step, ReviewErrorCode error) {
    FirebaseManager::LogCrashlytics("InAppReview " + std::string(step) +
                                    " error : " + std::string(sdk::review::ReviewErrorName(error)));
    OpenUrlHelper::OpenUrl(Const::PLAY_STORE_URL());
}

}  // namespace

engine::Task<> InAppReview::Co_Review() {
    // Lives in the coroutine's frame, so it outlasts both waits.
    sdk::review::ReviewManager manager;
    engine::CompletionSource<RequestAnswer> requested;
    // The callback holds its own copy of the source, and its result is what wakes the co_await
    // below.
    manager.RequestReviewFlow([requested](ReviewErrorCode error, std::optional<sdk::review::ReviewInfo> info) mutable {
        requested.TrySetResult(RequestAnswer{error, info});
    });
    const RequestAnswer answer = co_await requested;
    if (answer.error != ReviewErrorCode::NoError || !answer.info) {
        // An answer with NoError but no info is reported as InternalError, so the log does not
        // name a success as the cause.
        FallBackToListing("request",
                          answer.error != ReviewErrorCode::NoError ? answer.error : ReviewErrorCode::InternalError);
        co_return;
    }

    engine::CompletionSource<ReviewErrorCode> launched;
    manager.LaunchReviewFlow(*answer.info, [launched](ReviewErrorCode error) mutable { launched.TrySetResult(error); });
    const ReviewErrorCode error = co_await launched;
    if (error != ReviewErrorCode::NoError) FallBackToListing("launch", error);
}

}  // namespace game
