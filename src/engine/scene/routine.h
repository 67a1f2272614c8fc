#pragma once
// Resumable routines on C++20 coroutines, stepped by the world once a frame (or once a physics step, or at the
// end of the frame, by what they wait for).
//
//   Routine Door::OpenAndClose(float hold) {
//       co_await SlideTo(1.0f);      // a nested routine runs inside the same call
//       co_await Seconds(hold);      // game time
//       co_await Until([this] { return !blocked_; });
//   }
//
// A routine runs to its first wait inside StartRoutine. Routines resume in the order in which they last suspended.
// A routine takes its arguments by value and is never a capturing lambda: its frame outlives the call that made it.
// A lambda that copies something with a destructor is named before the wait, never made inside the co_await:
//       Until set([flag] { return *flag; });
//       co_await set;
// (the compiler destroys a lambda made inside a co_await twice; docs/architecture.md, under routines).

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

class Component;
class RoutineScheduler;

enum class WaitKind : uint8_t { None, Frames, GameSeconds, RealSeconds, Condition, FixedStep, EndOfFrame };

class RoutineTask;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> parent;
        bool done = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    /// Awaiting a routine runs it at once; the caller continues when it ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return bool(handle_); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// What a suspended routine waits for; the awaitables below fill it in.
struct WaitSpec {
    WaitKind kind = WaitKind::None;
    int frames = 1;
    double seconds = 0;
    const std::function<bool()>* condition = nullptr;
    bool conditionValue = true;  ///< Resume when the condition reads this.
};

/// Common part of the waits: records itself on the routine's task, then suspends.
struct WaitAwaiter {
    WaitSpec spec;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

/// The next frame.
struct NextFrame : WaitAwaiter {
    NextFrame() { spec.kind = WaitKind::Frames; }
};
/// n frames; 0 or less behaves as 1.
struct Frames : WaitAwaiter {
    explicit Frames(int n) { spec = {WaitKind::Frames, n < 1 ? 1 : n}; }
};
/// Game seconds (scaled). 0 resumes on the next frame.
struct Seconds : WaitAwaiter {
    explicit Seconds(double s) { spec = {WaitKind::GameSeconds, 1, s}; }
};
/// Real seconds, unaffected by the time scale.
struct RealSeconds : WaitAwaiter {
    explicit RealSeconds(double s) { spec = {WaitKind::RealSeconds, 1, s}; }
};
/// After the next physics step's callbacks.
struct NextFixedStep : WaitAwaiter {
    NextFixedStep() { spec.kind = WaitKind::FixedStep; }
};
/// At the end of this frame, after late updates and before destruction and drawing.
struct EndOfFrame : WaitAwaiter {
    EndOfFrame() { spec.kind = WaitKind::EndOfFrame; }
};
/// Checked once a frame, from the next frame on, until true.
struct Until : WaitAwaiter {
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {
        spec.kind = WaitKind::Condition;
        spec.condition = &condition;
    }
    Until(const Until&) = delete;
    std::function<bool()> condition;
};
/// Checked once a frame, from the next frame on, while true.
struct While : WaitAwaiter {
    explicit While(std::function<bool()> c) : condition(std::move(c)) {
        spec.kind = WaitKind::Condition;
        spec.condition = &condition;
        spec.conditionValue = false;
    }
    While(const While&) = delete;
    std::function<bool()> condition;
};

/// Names a started routine. Stays valid (and reads as not running) after the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool Running() const;
    explicit operator bool() const { return Running(); }

private:
    friend class RoutineScheduler;
    RoutineHandle(RoutineTask* task, uint32_t generation) : task_(task), generation_(generation) {}
    RoutineTask* task_ = nullptr;
    uint32_t generation_ = 0;
};

}  // namespace eng
