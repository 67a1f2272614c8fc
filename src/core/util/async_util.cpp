/*
 * Coroutines that wait and then make one call. The plain forms leave starting to the caller and
 * let exceptions through, while the Async forms start a routine on the host and return a task that
 * Complete fills in. That task is shared by caller and routine, so either may drop it first.
 */
#include "core/util/async_util.h"

#include "engine/scene/component.h"

namespace QM_ThirdPerson {

eng::Routine AsyncUtil::RunAfterFrames(int numOfFrames, std::function<void()> action) {
    for (int counter = 0; counter < numOfFrames; ++counter)
        co_await eng::NextFrame();
    if (action) action();
}

eng::Routine AsyncUtil::RunAfterDelay(float delay, std::function<void()> action) {
    co_await eng::Seconds(delay);
    if (action) action();
}

std::shared_ptr<const AsyncTask> AsyncUtil::RunAfterFramesAsync(eng::Component& host, int numOfFrames,
                                                                std::function<void()> action) {
    auto task = std::make_shared<AsyncTask>();
    // With 0 frames or less the action runs in here, and the returned task is already completed.
    host.StartRoutine(FramesTask(numOfFrames, std::move(action), task));
    return task;
}

std::shared_ptr<const AsyncTask> AsyncUtil::RunAfterDelayAsync(eng::Component& host, float delay,
                                                               std::function<void()> action) {
    auto task = std::make_shared<AsyncTask>();
    host.StartRoutine(DelayTask(delay, std::move(action), task));
    return task;
}

// Parameters are taken by value because the coroutine outlives the call that created it;
// references could dangle after the first wait.
eng::Routine AsyncUtil::FramesTask(int numOfFrames, std::function<void()> action, std::shared_ptr<AsyncTask> task) {
    for (int counter = 0; counter < numOfFrames; ++counter)
        co_await eng::NextFrame();
    Complete(action, *task);
}

eng::Routine AsyncUtil::DelayTask(float delay, std::function<void()> action, std::shared_ptr<AsyncTask> task) {
    co_await eng::RealSeconds(delay);
    Complete(action, *task);
}

void AsyncUtil::Complete(const std::function<void()>& action, AsyncTask& task) {
    try {
        if (action) action();
    } catch (...) {
        task.fault_ = std::current_exception();
    }
    // Set after a throw as well, so a faulted task also counts as completed.
    task.completed_ = true;
}

}  // namespace QM_ThirdPerson
