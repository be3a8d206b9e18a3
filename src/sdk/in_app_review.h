#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// The calls the game makes to the store's in-app review service: ask for a review flow, then launch it with what
// the request handed back. Each answer comes later, on the frame loop, never inside the call. The service decides
// by itself whether a review card is really shown; a launch that ends well says nothing about it.

namespace sdk::review {

/// How a request or a launch ended. `NoError` is success; the others are the service's reasons.
enum class ReviewErrorCode : int32_t {
    NoError = 0,
    StoreNotFound = 1,       // no store app on the device
    ServiceUnavailable = 2,  // the store cannot review this app now (an old store, a test build)
    NetworkError = 3,
    FlowAlreadyRunning = 4,  // a launch is already on screen
    InternalError = 5,
};

/// The code as the service names it: "NoError", "StoreNotFound", ...
std::string_view ReviewErrorName(ReviewErrorCode code);

/// What a good request hands back; good for one launch.
struct ReviewInfo {
    int64_t flow = 0;
};

/// The game's handle on the service. Copies share nothing; answers reach their callbacks even when the manager that
/// asked has gone (a callback that touches a screen checks its own handle).
class ReviewManager {
public:
    using RequestDone = std::function<void(ReviewErrorCode error, std::optional<ReviewInfo> info)>;
    using LaunchDone = std::function<void(ReviewErrorCode error)>;

    /// Asks for a review flow; `done` gets NoError with the flow, or an error without one.
    void RequestReviewFlow(RequestDone done);
    /// Shows the flow of a good request; `done` runs once it has closed (or failed to show).
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done);
};

}  // namespace sdk::review
