#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "sdk/local/stand_ins.h"

namespace engine {
class Run;
}

namespace sdk {

/// When the stand-ins answer: later, on their own worker thread, or on the run's frame loop by its clock.
/// The worker starts with the first threaded answer and is joined when the queue dies, with the run's statics:
/// answers still waiting then are dropped, and none runs after.
class AnswerQueue {
public:
    explicit AnswerQueue(engine::Run& run);
    ~AnswerQueue();
    AnswerQueue(const AnswerQueue&) = delete;
    AnswerQueue& operator=(const AnswerQueue&) = delete;

    /// Runs `answer` `seconds` later in the given timing.
    void Later(Timing timing, double seconds, std::function<void()> answer);
    int Pending() const { return _pending.load(); }

private:
    struct Due {
        std::chrono::steady_clock::time_point at;
        std::function<void()> answer;
    };
    void WorkerLoop();
    void PostClocked(double dueRealTime, const std::shared_ptr<std::function<void()>>& answer);

    engine::Run& _run;
    std::atomic<int> _pending{0};
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<Due> _due;
    bool _stopping = false;
    std::thread _worker;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // clocked posts check it on the frame loop
};

}  // namespace sdk
