// drive to X Z [at SPEED] within S: the player's vehicle is driven to a point by the keys a player would press.
// W holds the speed (10 m/s unless given), A and D steer toward the point, and S brakes in good time to stop on
// it; the keys are let go at the end. It passes once the vehicle stands within a few metres of the point, and fails
// when it has not got there in time (blocked, stuck or wrecked) or the hero is on foot. It reads only what a player
// sees: where the car is, which way it points and how fast it goes.

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "app/drive/commands.h"
#include "app/drive/driver.h"
#include "app/drive/paths.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace app {
namespace {

constexpr double kDefaultSpeed = 10;  ///< m/s
constexpr float kArrived = 3;         ///< m from the point
constexpr float kStopped = 0.5f;      ///< m/s
constexpr float kSteerDeadZone = 3;   ///< degrees either side of straight at the point
constexpr float kBraking = 4;         ///< m/s² the brakes are counted on for, less than they give
constexpr float kBrakingMargin = 2;   ///< m
constexpr float kOverSpeed = 2;       ///< m/s over the speed that brakes
constexpr float kDegreesPerRadian = 57.29578f;

std::string CheckDrive(const ScriptLine& line) {
    const std::string usage = "wanted drive to X Z [at SPEED] within SECONDS";
    double x = 0, z = 0, speed = 0, seconds = 0;
    const size_t n = line.words.size();
    if ((n != 6 && n != 8) || line.words[1] != "to" || !ParseNumber(line.words[2], x) ||
        !ParseNumber(line.words[3], z) || line.words[n - 2] != "within" || !ParseNumber(line.words[n - 1], seconds) ||
        seconds <= 0)
        return usage;
    if (n == 8 && (line.words[4] != "at" || !ParseNumber(line.words[5], speed) || speed <= 0)) return usage;
    return {};
}

struct Pedals {
    bool throttle = false, brake = false, left = false, right = false;
};

/// What the hands and feet do this frame, for a vehicle at `position` facing `forward` at `speed` (m/s along it).
Pedals Decide(eng::Vec3 position, eng::Vec3 forward, float speed, eng::Vec3 target, float cruise) {
    Pedals p;
    eng::Vec3 to = target - position;
    to.y = 0;
    forward.y = 0;
    const float distance = eng::Length(to);
    auto yaw = [](eng::Vec3 v) { return std::atan2(v.x, v.z) * kDegreesPerRadian; };
    float error = yaw(to) - yaw(forward);
    while (error > 180)
        error -= 360;
    while (error < -180)
        error += 360;
    p.right = error > kSteerDeadZone;
    p.left = error < -kSteerDeadZone;
    const float stopping = speed * speed / (2 * kBraking) + kBrakingMargin;
    if (distance < kArrived || distance < stopping || speed > cruise + kOverSpeed) {
        p.brake = speed > kStopped;
    } else {
        p.throttle = speed < cruise;
    }
    return p;
}

void Press(eng::Input& input, eng::Key key, bool down) {
    if (input.GetKey(key) != down) input.KeyEvent(key, down);
}

Outcome RunDrive(Driver& driver, const ScriptLine& line) {
    const size_t n = line.words.size();
    double x = 0, z = 0, speed = kDefaultSpeed, seconds = 0;
    ParseNumber(line.words[2], x);
    ParseNumber(line.words[3], z);
    if (n == 8) ParseNumber(line.words[5], speed);
    ParseNumber(line.words[n - 1], seconds);
    const eng::Vec3 target(float(x), 0, float(z));
    eng::Input& input = driver.world().input();
    auto release = [&input] {
        for (eng::Key key : {eng::Key::W, eng::Key::S, eng::Key::A, eng::Key::D})
            Press(input, key, false);
    };
    const int frames = driver.FramesFor(seconds);
    eng::Vec3 last{0};
    uint64_t lastId = 0;
    float along = 0;
    for (int frame = 0;; ++frame) {
        eng::Object* vehicle = PathTable::Instance().FindObject(driver.world(), "player");
        if (!vehicle) {
            release();
            return Outcome::Fail("nothing to drive: the player is not there");
        }
        if (vehicle == PathTable::Instance().FindObject(driver.world(), "hero")) {
            release();
            return Outcome::Fail("nothing to drive: the hero is on foot");
        }
        const eng::Vec3 position = vehicle->transform().position();
        const eng::Vec3 forward = vehicle->transform().forward();
        if (lastId == vehicle->InstanceId())
            along = eng::Dot(position - last, eng::Flat(forward)) / float(driver.frameSeconds());
        lastId = vehicle->InstanceId();
        last = position;
        eng::Vec3 flat = target - position;
        flat.y = 0;
        if (eng::Length(flat) < kArrived && std::abs(along) < kStopped && frame > 0) {
            release();
            return Outcome::Pass();
        }
        if (frame == frames || driver.contentFailed()) {
            release();
            return Outcome::Fail(fmt::format("{} stands {:.1f} m from ({}, {}) after {} s", vehicle->name(),
                                             eng::Length(flat), x, z, seconds));
        }
        Pedals p = Decide(position, forward, along, target, float(speed));
        Press(input, eng::Key::W, p.throttle);
        Press(input, eng::Key::S, p.brake);
        Press(input, eng::Key::A, p.left);
        Press(input, eng::Key::D, p.right);
        driver.Frame();
    }
}

const CommandRegistration drive("drive", {"drive to X Z [at SPEED] within S", CheckDrive, RunDrive});

}  // namespace
}  // namespace app
