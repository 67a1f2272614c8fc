#pragma once
// The world's clocks. Game time is scaled and monotonic; real time is not scaled.

#include <cstdint>

namespace eng {

struct Time {
    float deltaTime = 0;                   ///< Game seconds of this frame (inside a physics step: the step).
    float unscaledDeltaTime = 0;           ///< Real seconds of this frame, capped at maximumDeltaTime.
    float fixedDeltaTime = 0.02f;          ///< Physics step, seconds; writable, restored at scene load.
    float timeScale = 1;                   ///< 0 stops game time and physics; frames, UI and sound go on.
    float maximumDeltaTime = 1.0f / 3.0f;  ///< A longer frame counts as this long.
    /// Game time stands still, as at time scale 0, while the time scale keeps its value: the game is behind a
    /// full-screen overlay, as an application sent to the background.
    bool gamePaused = false;
    double time = 0;          ///< Game seconds since the world started.
    double unscaledTime = 0;  ///< Real seconds since the world started.
    double fixedTime = 0;     ///< Game time of the last physics step.
    int64_t frameCount = 0;
    bool inFixedStep = false;

    static constexpr float kDefaultFixedDelta = 0.02f;
};

/// Wall-clock time of day; injectable so that tests and the driver decide what "now" is.
class CalendarClock {
public:
    virtual ~CalendarClock() = default;
    /// Seconds since 1970-01-01 UTC.
    virtual double UtcSeconds() const = 0;
    /// Offset of local time from UTC, seconds.
    virtual int LocalOffsetSeconds() const = 0;
};

/// The system's clock.
class SystemCalendarClock final : public CalendarClock {
public:
    double UtcSeconds() const override;
    int LocalOffsetSeconds() const override;
};

/// A clock that reads what it is set to.
class FixedCalendarClock final : public CalendarClock {
public:
    double utcSeconds = 1.7e9;
    int localOffsetSeconds = 0;
    double UtcSeconds() const override { return utcSeconds; }
    int LocalOffsetSeconds() const override { return localOffsetSeconds; }
};

}  // namespace eng
