#pragma once
// The walker's guide: it leads a walker round a loop of points, handing it a steering value, brake and throttle
// each frame and asking how fast it goes, and reports when the player comes near. The walker decides how to move.

#include <functional>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace OpenWorldZorv {

class WalkerAgent final : public eng::Component {
public:
    /// steering -1..1 (right positive), brake 0..1, throttle 0..1, whether the walker lies upside down.
    using DriveCallback = std::function<void(float, float, float, bool)>;
    /// The walker's velocity in its own frame, m/s.
    using SpeedQuery = std::function<eng::Vec3()>;

    eng::Ref<eng::Object> route;    ///< Its children are the points, walked in order and round again.
    float arriveDistance = 0.8f;    ///< m; a point this close counts as reached.
    float fullSteerAngle = 60;      ///< deg off the walker's heading that steer fully.
    float cruiseSpeed = 2.5f;       ///< m/s; faster than this, it brakes.
    float detectRadius = 3;         ///< m; the player within it is reported once per approach.
    float pauseAtPointSeconds = 0;  ///< s of rest at each point.
    bool holdForPlayer = true;      ///< Stands the walker still while the player is within the detection radius.
    eng::Event<> OnPlayerDetected;

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;

    void SetDriveCallback(DriveCallback callback) { drive_ = std::move(callback); }
    void SetSpeedQuery(SpeedQuery query) { speed_ = std::move(query); }
    int CurrentPoint() const { return point_; }

private:
    void Steer(float dt);
    void WatchPlayer();

    DriveCallback drive_;
    SpeedQuery speed_;
    int point_ = 0;
    float pause_ = 0;
    bool playerNear_ = false;
};

}  // namespace OpenWorldZorv
