#include "engine/scene/routine_scheduler.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/component.h"

namespace eng {

RoutineScheduler::~RoutineScheduler() {
    for (auto& task : pool_)
        if (!task->free && task->root) task->root.destroy();
}

RoutineTask* RoutineScheduler::Allocate() {
    RoutineTask* task;
    if (!free_.empty()) {
        task = free_.back();
        free_.pop_back();
    } else {
        pool_.push_back(std::make_unique<RoutineTask>());
        task = pool_.back().get();
    }
    task->free = false;
    task->stopped = false;
    task->running = false;
    task->scheduler = this;
    task->wait = {};
    ++task->generation;
    return task;
}

void RoutineScheduler::Release(RoutineTask* task) {
    if (task->free) return;
    if (task->root) task->root.destroy();
    task->root = {};
    task->current = {};
    if (task->owner) std::erase(task->owner->routines_, task);
    task->owner = nullptr;
    task->free = true;
    free_.push_back(task);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    RoutineTask* task = Allocate();
    task->owner = &owner;
    task->root = root;
    task->current = root;
    root.promise().task = task;
    owner.routines_.push_back(task);
    RoutineHandle handle(task, task->generation);
    Resume(task);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle.Running()) Stop(handle.task_);
}

void RoutineScheduler::Stop(RoutineTask* task) {
    if (task->free || task->stopped) return;
    task->stopped = true;
    // The owner may be freed before a running routine returns: forget it now.
    if (task->owner) std::erase(task->owner->routines_, task);
    task->owner = nullptr;
    // A running routine finishes its current step; it is freed when it suspends. A waiting one loses its frame
    // now, and its record leaves the wait lists when they are next walked.
    if (!task->running) {
        if (task->root) task->root.destroy();
        task->root = {};
        task->current = {};
        if (task->wait.kind == WaitKind::None) Release(task);
    }
}

void RoutineScheduler::Suspend(RoutineTask& task, std::coroutine_handle<> at, const WaitSpec& spec) {
    task.current = at;
    task.wait = spec;
    task.suspendFrame = clock.frame;
    task.suspendTime = spec.kind == WaitKind::RealSeconds ? clock.realTime : clock.gameTime;
    task.suspendOrder = ++order_;
    ListFor(spec.kind).push_back(&task);
}

std::vector<RoutineTask*>& RoutineScheduler::ListFor(WaitKind kind) {
    switch (kind) {
        case WaitKind::FixedStep:
            return fixedWaits_;
        case WaitKind::EndOfFrame:
            return endWaits_;
        default:
            return frameWaits_;
    }
}

void RoutineScheduler::Resume(RoutineTask* task) {
    task->wait = {};
    task->running = true;
    task->current.resume();
    task->running = false;
    bool finished = task->root && task->root.promise().done;
    if (finished || task->stopped) {
        // Still listed if it suspended again before being stopped; the list walk frees it then.
        if (task->wait.kind == WaitKind::None) {
            Release(task);
        } else {
            task->stopped = true;
            if (task->root) task->root.destroy();
            task->root = {};
            if (task->owner) std::erase(task->owner->routines_, task);
            task->owner = nullptr;
        }
    }
}

bool RoutineScheduler::Due(const RoutineTask& task) const {
    const WaitSpec& w = task.wait;
    if (clock.frame <= task.suspendFrame) return false;
    switch (w.kind) {
        case WaitKind::Frames:
            return clock.frame - task.suspendFrame >= w.frames;
        case WaitKind::GameSeconds:
            return clock.gameTime - task.suspendTime >= w.seconds;
        case WaitKind::RealSeconds:
            return clock.realTime - task.suspendTime >= w.seconds;
        case WaitKind::Condition:
            return w.condition && (*w.condition)() == w.conditionValue;
        default:
            return true;
    }
}

void RoutineScheduler::ResumeList(std::vector<RoutineTask*>& list, bool checkDue) {
    // Walk the routines waiting now, oldest suspension first. Those that suspend again during the walk land at
    // the end of `list`; those not yet due are carried over, and the two are merged by suspension order.
    // Copies, not swaps: each list keeps its own buffer, so that a steady game allocates nothing here.
    passing_.assign(list.begin(), list.end());
    list.clear();
    carried_.clear();
    for (RoutineTask* task : passing_) {
        if (task->stopped || task->free) {
            task->wait = {};
            Release(task);
            continue;
        }
        if (checkDue && !Due(*task)) {
            carried_.push_back(task);
            continue;
        }
        Resume(task);
    }
    passing_.clear();
    if (!carried_.empty()) {
        std::merge(carried_.begin(), carried_.end(), list.begin(), list.end(), std::back_inserter(passing_),
                   [](const RoutineTask* a, const RoutineTask* b) { return a->suspendOrder < b->suspendOrder; });
        list.assign(passing_.begin(), passing_.end());
        passing_.clear();
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    ResumeList(frameWaits_, true);
}
void RoutineScheduler::ResumeFixedStepWaits() {
    ResumeList(fixedWaits_, false);
}
void RoutineScheduler::ResumeEndOfFrameWaits() {
    ResumeList(endWaits_, false);
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (auto& task : pool_)
        if (!task->free && !task->stopped) ++n;
    return n;
}

}  // namespace eng
