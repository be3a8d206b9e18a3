#pragma once

#include "engine/task/task.h"

namespace game {

/// The store's in-app review, start to end: ask for a flow and show it. When the store cannot review (no flow, or
/// a launch that fails), the error goes to Crashlytics ("InAppReview request error : <code>" or "InAppReview
/// launch error : <code>") and the store's web listing opens instead. Ends once the review card has closed or the
/// listing has been opened; answers come on the frame loop.
class InAppReview {
public:
    static engine::Task<> Co_Review();
};

}  // namespace game
