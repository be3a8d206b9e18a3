#pragma once

#include <memory>
#include <thread>
#include <utility>

#include "engine/core/post_queue.h"

namespace game::TrevikGames::TrevikAds {

/// Hands work from any thread to the frame loop (the run's post queue), dropping it when the owner is gone by the
/// time it would run. Made on the main thread, which it remembers; the owner is destroyed there too.
class MainThreadPoster {
public:
    MainThreadPoster();
    MainThreadPoster(const MainThreadPoster&) = delete;
    MainThreadPoster& operator=(const MainThreadPoster&) = delete;

    bool OnMainThread() const { return std::this_thread::get_id() == _mainThread; }

    /// Runs `work` at the start of the next frame on the main thread, never inline.
    template <class Work>
    void Post(Work work) {
        _posts->Post([alive = std::weak_ptr<const int>(_alive), work = std::move(work)]() mutable {
            if (alive.lock()) work();
        });
    }
    /// At once when called on the main thread, else posted.
    template <class Work>
    void RunOnMain(Work work) {
        if (OnMainThread()) {
            work();
        } else {
            Post(std::move(work));
        }
    }

private:
    engine::PostQueue* _posts;
    std::thread::id _mainThread;
    std::shared_ptr<const int> _alive;  // expires with the owner
};

}  // namespace game::TrevikGames::TrevikAds
