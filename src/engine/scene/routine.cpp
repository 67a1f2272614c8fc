/*
 * Passes control between nested routines and the scheduler. The task's current handle follows the
 * innermost running routine, so a wait resumes there directly, and each finished child hands
 * control back to its caller.
 */
#include "engine/scene/routine.h"

#include <exception>

#include "engine/platform/log.h"
#include "engine/scene/routine_scheduler.h"

namespace eng {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    // A stopped routine's step ends here; its callers do not go on.
    if (promise.parent && !(promise.task && promise.task->stopped)) {
        if (promise.task) promise.task->current = promise.parent;
        return promise.parent;
    }
    promise.done = true;
    // With no caller to continue, control returns to whoever resumed the task, and the scheduler
    // then reads done or stopped.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::Error("A routine threw and was stopped: {}", e.what());
    } catch (...) {
        log::Error("A routine threw and was stopped");
    }
    // Set before the final suspend, so FinalAwaiter does not continue the callers of a nested
    // routine that threw.
    if (task) task->stopped = true;
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    auto& promise = child.promise();
    promise.task = parent.promise().task;
    promise.parent = parent;
    if (promise.task) promise.task->current = child;
    return child;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineTask* task = h.promise().task;
    if (task && task->scheduler) task->scheduler->Suspend(*task, h, spec);
}

bool RoutineHandle::Running() const {
    // Records are reused with a higher generation, so an old handle cannot match the new routine.
    return task_ && !task_->free && task_->generation == generation_ && !task_->stopped;
}

}  // namespace eng
