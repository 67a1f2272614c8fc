#pragma once
// Calls put off by a number of frames or seconds. The routine forms are started by the caller on one of its own
// components (they end with that component's object); the task forms run on a host component at once and report
// when the call has run, or what it threw.

#include <exception>
#include <functional>
#include <memory>

#include "engine/scene/routine.h"

namespace eng {
class Component;
}

namespace QM_ThirdPerson {

/// The outcome of a task form: pending until the call has run; a call that throws faults the task instead.
class AsyncTask {
public:
    bool IsCompleted() const { return completed_; }
    bool IsFaulted() const { return fault_ != nullptr; }
    std::exception_ptr Fault() const { return fault_; }

private:
    friend class AsyncUtil;
    bool completed_ = false;
    std::exception_ptr fault_;
};

class AsyncUtil {
public:
    /// Calls action numOfFrames frames after the routine starts; 0 or less calls it inside the starting call.
    static eng::Routine RunAfterFrames(int numOfFrames, std::function<void()> action);
    /// Calls action after delay seconds of game time; never inside the starting call (0 is the next frame).
    static eng::Routine RunAfterDelay(float delay, std::function<void()> action);

    /// As RunAfterFrames, started at once on host.
    static std::shared_ptr<const AsyncTask> RunAfterFramesAsync(eng::Component& host, int numOfFrames,
                                                                std::function<void()> action);
    /// As RunAfterDelay, but the delay is real seconds: it runs on while the time scale is 0.
    static std::shared_ptr<const AsyncTask> RunAfterDelayAsync(eng::Component& host, float delay,
                                                               std::function<void()> action);

private:
    static eng::Routine FramesTask(int numOfFrames, std::function<void()> action, std::shared_ptr<AsyncTask> task);
    static eng::Routine DelayTask(float delay, std::function<void()> action, std::shared_ptr<AsyncTask> task);
    static void Complete(const std::function<void()>& action, AsyncTask& task);
};

}  // namespace QM_ThirdPerson
