/*
 * The bike's tunable values are named here for the engine's field system, with the unit and range
 * of each number where it has one. Each settings group lists its own members, and BikeCurves
 * reaches its keys through BikeCurve and BikeCurveKey. The one piece of computation is
 * BikeCurve::Evaluate, which turns a ratio into an eased value between neighbouring keys. It
 * relies on the keys being stored in ascending time, which nothing here sorts or checks.
 */
#include "vehicles/bike/bike_settings.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/transform.h"
#include "vehicles/bike/biker_animation_targets.h"
#include "vehicles/bike/ragdoll_activator.h"
#include "vehicles/bike/tulmen_camera_controller.h"

namespace Tulmen_Pro {

void BikeInput::Describe(eng::Fields& f) {
    f("Accelerate", Accelerate, {.min = 0, .max = 1});
    f("Reverse", Reverse, {.min = 0, .max = 1});
    f("HandBrake", HandBrake, {.min = 0, .max = 1});
    f("SteeringLeft", SteeringLeft, {.min = 0, .max = 1});
    f("SteeringRight", SteeringRight, {.min = 0, .max = 1});
    f("Wheelie", Wheelie, {.min = 0, .max = 1});
}

void BikeReferences::Describe(eng::Fields& f) {
    f("Rotator", Rotator);
    f("WheelieTransform", WheelieTransform);
    f("LeanTransform", LeanTransform);
    f("FrontWheelParent", FrontWheelParent);
    f("RearWheelParent", RearWheelParent);
    f("FrontWheel", FrontWheel);
    f("RearWheel", RearWheel);
    f("BikeSteering", BikeSteering);
    f("BikeRb", BikeRb);
    f("collider", collider);
    f("skidmarksPrefab", skidmarksPrefab);
    f("tireSmokePrefab", tireSmokePrefab);
    f("BikerAnimationTargets", BikerAnimationTargets);
    f("cameraController", cameraController);
    f("ragdollActivator", ragdollActivator);
}

void BikeGeometry::Describe(eng::Fields& f) {
    f("FrontWheelRadius", FrontWheelRadius, {.unit = "m", .min = 0.01});
    f("FrontWheelWidth", FrontWheelWidth, {.unit = "m", .min = 0});
    f("RearWheelRadius", RearWheelRadius, {.unit = "m", .min = 0.01});
    f("RearWheelWidth", RearWheelWidth, {.unit = "m", .min = 0});
    f("FrontWheelAngle", FrontWheelAngle, {.unit = "deg", .min = 0, .max = 80});
    f("RearWheelAngle", RearWheelAngle, {.unit = "deg", .min = 0, .max = 80});
}

// Despite their names, SpringForce and DamperForce are not in newtons: their units are those of an
// acceleration and a rate. The other two are plain shares from 0 to 1.
void BikeSuspension::Describe(eng::Fields& f) {
    f("SpringForce", SpringForce, {.unit = "m/s²", .min = 0});
    f("DamperForce", DamperForce, {.unit = "1/s", .min = 0});
    f("groundStickFactor", groundStickFactor, {.min = 0, .max = 1});
    f("MaxCompression", MaxCompression, {.min = 0, .max = 1});
}

void BikeSettings::Describe(eng::Fields& f) {
    f("drivableLayerMask", drivableLayerMask);
    f("maxSpeed", maxSpeed, {.unit = "m/s", .min = 0.1});
    f("reverseMaxSpeed", reverseMaxSpeed, {.unit = "m/s", .min = 0.1});
    f("acceleration", acceleration, {.unit = "m/s²", .min = 0});
    f("reverseAcceleration", reverseAcceleration, {.unit = "m/s²", .min = 0});
    f("deceleration", deceleration, {.unit = "m/s²", .min = 0});
    f("handBrakeDeceleration", handBrakeDeceleration, {.unit = "m/s²", .min = 0});
    f("maxTurnAngle", maxTurnAngle, {.unit = "deg", .min = 0, .max = 80});
    f("useLerpTurning", useLerpTurning);
    f("turnLerpSpeed", turnLerpSpeed, {.unit = "1/s", .min = 0});
    f("steeringAnimationSpeed", steeringAnimationSpeed, {.unit = "1/s", .min = 0});
    f("canSteerInAir", canSteerInAir);
    f("canLeanInAir", canLeanInAir);
    f("turnSpeedInAir", turnSpeedInAir, {.unit = "deg/s", .min = 0});
    // Zero is within the range, so code that divides by this angle has to test it first, as
    // BikerAnimationController does in Leaning and Knees.
    f("maxLeanAngle", maxLeanAngle, {.unit = "deg", .min = 0, .max = 80});
    f("leaningAnimationSpeed", leaningAnimationSpeed, {.unit = "1/s", .min = 0});
    f("frictionCoefficient", frictionCoefficient, {.min = 0});
    f("driftFrictionFactor", driftFrictionFactor, {.min = 0});
    f("driftTurnFactor", driftTurnFactor, {.min = 0});
    f("rollingResistance", rollingResistance, {.unit = "m/s²", .min = 0});
    // Unlike the other accelerations in this group, gravity is declared without a lower bound.
    f("gravity", gravity, {.unit = "m/s²"});
    f("burnoutRotationSpeed", burnoutRotationSpeed, {.min = 0});
    f("burnoutSmoothness", burnoutSmoothness, {.unit = "1/s", .min = 0});
    f("maxWheelieAngle", maxWheelieAngle, {.unit = "deg", .min = 0, .max = 80});
    f("wheelieAnimationSpeed", wheelieAnimationSpeed, {.unit = "1/s", .min = 0});
    f("alignRotatorSpeed_Ground", alignRotatorSpeed_Ground, {.unit = "1/s", .min = 0});
    f("alignRotatorSpeed_Air", alignRotatorSpeed_Air, {.unit = "1/s", .min = 0});
}

void BikeCurveKey::Describe(eng::Fields& f) {
    f("time", time);
    f("value", value);
}

// No keys gives 0. Outside the keyed range the first or last value is held, so a ratio above 1
// does not extrapolate the curve.
float BikeCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than t. The two returns above leave t strictly between
    // the first and last key, so with ordered keys the result is neither begin nor end, and both
    // it and its predecessor can be read. Two keys at the same time form a step: at exactly that
    // time the second one's value applies.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float at, const BikeCurveKey& k) { return at < k.time; });
    const BikeCurveKey& b = *next;
    const BikeCurveKey& a = *(next - 1);
    const float span = b.time - a.time;
    // Ordered keys give a.time <= t < b.time, hence a positive span; the test keeps keys stored
    // out of order from causing a division by zero.
    if (span <= 0) return b.value;
    // Flat tangents at both keys: a cubic that eases out of one and into the next.
    const float u = (t - a.time) / span;
    // With keys (0, 1) and (0.5, 0.8), t = 0.125 gives u = 0.25 and a weight of 0.0625 * 2.5 =
    // 0.156, so the result is about 0.969 where a straight line would give 0.95. At the midpoint,
    // t = 0.25, both give 0.9.
    return a.value + (b.value - a.value) * u * u * (3 - 2 * u);
}

void BikeCurve::Describe(eng::Fields& f) {
    f("keys", keys);
}

void BikeCurves::Describe(eng::Fields& f) {
    f("AccelerationCurve", AccelerationCurve);
    f("ReverseAccelerationCurve", ReverseAccelerationCurve);
    f("SteeringCurve", SteeringCurve);
    f("FrictionCurve", FrictionCurve);
    f("LeanCurve", LeanCurve);
}

// The pitches are bounded separately, and no rule here ties minPitch to maxPitch.
void BikeAudio::Describe(eng::Fields& f) {
    f("engineSound", engineSound);
    f("gearShiftSound", gearShiftSound);
    f("minPitch", minPitch, {.min = 0});
    f("maxPitch", maxPitch, {.min = 0});
    f("SkidSound", SkidSound);
}

void BikeEvents::Describe(eng::Fields& f) {
    f("OnTakeOff", OnTakeOff);
    f("OnGrounded", OnGrounded);
    f("OnGearChange", OnGearChange);
}

}  // namespace Tulmen_Pro
