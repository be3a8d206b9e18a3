/*
 * Runs callbacks after a delay, either on one worker thread or on the run's frame loop. Threaded
 * answers wait in an unsorted list guarded by the mutex, and WorkerLoop sleeps until the earliest
 * is due; clocked ones wait as posts that repeat themselves.
 */
#include "sdk/local/answer_queue.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/run.h"

namespace sdk {

AnswerQueue::AnswerQueue(engine::Run& run) : _run(run) {}

// The join waits for an answer already running. Clearing _alive makes clocked posts that are still
// queued return without touching the queue.
AnswerQueue::~AnswerQueue() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _due.clear();
    }
    _changed.notify_all();
    if (_worker.joinable()) _worker.join();
    *_alive = false;
}

void AnswerQueue::Later(Timing timing, double seconds, std::function<void()> answer) {
    ++_pending;
    if (timing == Timing::Clocked) {
        PostClocked(_run.GetClock().RealTime() + std::max(0.0, seconds),
                    std::make_shared<std::function<void()>>(std::move(answer)));
        return;
    }
    {
        std::lock_guard lock(_mutex);
        const auto at =
            std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(std::max(0.0, seconds)));
        _due.push_back({at, std::move(answer)});
        // Started under the lock, so concurrent calls cannot create two workers.
        if (!_worker.joinable()) _worker = std::thread([this] { WorkerLoop(); });
    }
    _changed.notify_all();
}

// A clocked answer is a post that looks at the clock each frame and puts itself back until it is due.
void AnswerQueue::PostClocked(double dueRealTime, const std::shared_ptr<std::function<void()>>& answer) {
    _run.Posts().Post([this, alive = _alive, dueRealTime, answer] {
        // The flag is a shared copy, readable even after the queue is gone.
        if (!*alive) return;
        if (_run.GetClock().RealTime() + 1e-9 < dueRealTime) {
            PostClocked(dueRealTime, answer);
            return;
        }
        --_pending;
        (*answer)();
    });
}

void AnswerQueue::WorkerLoop() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        if (_due.empty()) {
            _changed.wait(lock);
            continue;
        }
        auto next = std::min_element(_due.begin(), _due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
        if (const auto at = next->at; std::chrono::steady_clock::now() < at) {
            // A copy: the wait reads its deadline again after waking, when the list may have been reallocated.
            _changed.wait_until(lock, at);
            continue;
        }
        // Moved out and erased before unlocking, because another Later() may reallocate the list.
        // Running unlocked lets an answer call Later() itself without a deadlock.
        std::function<void()> answer = std::move(next->answer);
        _due.erase(next);
        lock.unlock();
        // An exception leaving the thread would end the whole process.
        try {
            answer();
        } catch (const std::exception& error) {
            engine::Log::Error("A service answer failed: {}", error.what());
        }
        --_pending;
        lock.lock();
    }
}

}  // namespace sdk
