#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// The shared state of something that finishes on a later frame: a scene load, an asset load. Callbacks added
/// after it finished run at once. Main thread only.
class AsyncOperation {
public:
    enum class Status { Running, Succeeded, Failed };

    virtual ~AsyncOperation() = default;

    Status GetStatus() const { return _status; }
    bool IsDone() const { return _status != Status::Running; }
    bool Succeeded() const { return _status == Status::Succeeded; }
    const std::string& Error() const { return _error; }
    /// 0 to 1. A held scene load stops at 0.9 until it may activate.
    float Progress() const { return _progress; }

    void OnDone(std::function<void()> callback);

    // For the engine part that runs the operation.
    void SetProgress(float progress) { _progress = progress; }
    void Succeed();
    void Fail(std::string error);

private:
    void Finish();

    Status _status = Status::Running;
    std::string _error;
    float _progress = 0.0f;
    std::vector<std::function<void()>> _callbacks;
};

}  // namespace engine
