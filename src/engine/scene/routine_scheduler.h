#pragma once
// Keeps every running routine and resumes them by what they wait for. Owned by the World.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/routine.h"

namespace eng {

class Component;

class RoutineTask {
public:
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;  ///< The innermost routine, the one to resume.
    WaitSpec wait;
    int64_t suspendFrame = 0;
    double suspendTime = 0;
    uint64_t suspendOrder = 0;
    uint32_t generation = 0;
    bool running = false;
    bool stopped = false;
    bool free = true;
};

class RoutineScheduler {
public:
    /// What the scheduler reads of the clocks; set by the world before each pass.
    struct Clock {
        int64_t frame = 0;
        double gameTime = 0;
        double realTime = 0;
    };

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Runs the routine to its first wait. The owner's object must be active.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void Stop(RoutineTask* task);

    void Suspend(RoutineTask& task, std::coroutine_handle<> at, const WaitSpec& spec);

    /// Resumes those due: frame waits (frames, seconds, conditions), physics-step waits, end-of-frame waits.
    void ResumeFrameWaits();
    void ResumeFixedStepWaits();
    void ResumeEndOfFrameWaits();

    Clock clock;
    size_t RunningCount() const;

private:
    RoutineTask* Allocate();
    void Release(RoutineTask* task);
    void Resume(RoutineTask* task);
    bool Due(const RoutineTask& task) const;
    void ResumeList(std::vector<RoutineTask*>& list, bool checkDue);
    std::vector<RoutineTask*>& ListFor(WaitKind kind);

    std::vector<std::unique_ptr<RoutineTask>> pool_;
    std::vector<RoutineTask*> free_;
    std::vector<RoutineTask*> frameWaits_, fixedWaits_, endWaits_;
    std::vector<RoutineTask*> passing_, carried_;
    uint64_t order_ = 0;
};

}  // namespace eng
