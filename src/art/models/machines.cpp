// The motorbike, the tank, the two aircraft and the missile truck that shoots at the helicopter. Moving parts (wheels,
// handlebar, turret, barrel, rotors, propeller) are meshes of their own, built round the point they turn about. Origins
// on the ground, +z forward.

#include "art/mesh/solid_kit.h"
#include "art/models/model_library.h"
#include "art/models/model_palette.h"

namespace art::models {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

constexpr Color kBikePaint{0.1f, 0.72f, 0.62f, 1};
constexpr Color kSeat{0.14f, 0.14f, 0.16f, 1};
constexpr Color kSpring{0.95f, 0.78f, 0.2f, 1};
constexpr Color kTankGreen{0.38f, 0.47f, 0.24f, 1};
constexpr Color kTankDark{0.26f, 0.31f, 0.17f, 1};
constexpr Color kHeliPaint{0.95f, 0.36f, 0.16f, 1};
constexpr Color kPlanePaint{0.96f, 0.96f, 0.94f, 1};
constexpr Color kPlaneStripe{0.14f, 0.42f, 0.86f, 1};
constexpr Color kNavRed{1, 0.12f, 0.1f, 1};
constexpr Color kLauncherPaint{0.52f, 0.17f, 0.13f, 1};
constexpr Color kLauncherDark{0.3f, 0.12f, 0.1f, 1};
constexpr Color kNavGreen{0.1f, 1, 0.3f, 1};

/// The bike's frame, tank, seat, engine and exhaust; the wheels' centres are at z ±0.72, 0.32 up, and the
/// steering head at (0, 1.02, 0.52).
void BikeBody(eng::Mesh& m) {
    SolidKit k{m};
    Vec3 tankA[4] = {{-0.15f, 0.76f, -0.02f}, {0.15f, 0.76f, -0.02f}, {0.13f, 0.98f, -0.04f}, {-0.13f, 0.98f, -0.04f}};
    Vec3 tankB[4] = {{-0.13f, 0.82f, 0.46f}, {0.13f, 0.82f, 0.46f}, {0.1f, 1.04f, 0.4f}, {-0.1f, 1.04f, 0.4f}};
    k.Loft(tankA, tankB, kBikePaint);
    k.Box({0, 0.84f, -0.34f}, {0.26f, 0.1f, 0.62f}, kSeat);
    k.Box({0, 0.86f, -0.72f}, {0.18f, 0.1f, 0.26f}, kBikePaint, eng::AngleAxis(-10, eng::kRight));  // tail
    k.Box({0, 0.47f, 0.04f}, {0.32f, 0.36f, 0.46f}, kGunMetal);                                     // engine
    k.Box({0, 0.7f, 0.05f}, {0.22f, 0.1f, 0.3f}, kSteel);                                           // head
    k.Box({0, 0.7f, 0.4f}, {0.07f, 0.52f, 0.07f}, kSteel, eng::AngleAxis(21, eng::kRight));         // down tube
    k.Box({0, 0.39f, -0.41f}, {0.07f, 0.07f, 0.66f}, kSteel, eng::AngleAxis(-12, eng::kRight));     // swingarm
    k.Box({0, 0.6f, -0.45f}, {0.06f, 0.44f, 0.06f}, kSpring, eng::AngleAxis(28, eng::kRight));      // shock
    k.Cylinder({0.19f, 0.36f, -0.34f}, {0, 0.2f, -1}, 0.055f, 0.8f, 8, kChrome);
    k.Box({0, 0.9f, -0.86f}, {0.14f, 0.06f, 0.04f}, kTailLamp);
    k.Box({0, 0.78f, -0.82f}, {0.12f, 0.04f, 0.28f}, kBikePaint, eng::AngleAxis(-30, eng::kRight));  // hugger
}

/// The fork, handlebar, headlamp and front guard round the steering head; its y axis is the steering axis and
/// the front axle is 0.73 m down it.
void BikeHandlebar(eng::Mesh& m) {
    SolidKit k{m};
    for (float s : {-1.f, 1.f})
        k.Box({s * 0.08f, -0.36f, 0}, {0.045f, 0.76f, 0.045f}, kChrome);
    k.Box({0, -0.02f, 0}, {0.22f, 0.06f, 0.08f}, kSteel);  // yoke
    k.Box({0, 0.1f, -0.04f}, {0.66f, 0.035f, 0.035f}, kTrim);
    for (float s : {-1.f, 1.f})
        k.Box({s * 0.3f, 0.1f, -0.04f}, {0.09f, 0.05f, 0.05f}, kSeat);
    k.Box({0, 0.02f, 0.1f}, {0.2f, 0.18f, 0.12f}, kBikePaint);  // headlamp housing
    k.Box({0, 0.01f, 0.16f}, {0.13f, 0.11f, 0.03f}, kHeadLamp);
    k.Box({0, -0.38f, 0.02f}, {0.15f, 0.04f, 0.44f}, kBikePaint);  // front guard over the tyre
}

template <int RadiusCm>
void SlimWheel(eng::Mesh& m) {
    SolidKit k{m};
    float r = float(RadiusCm) / 100;
    k.Cylinder({0, 0, 0}, eng::kRight, r, 0.12f, 14, kTyre);
    k.Cylinder({0, 0, 0}, eng::kRight, r * 0.72f, 0.13f, 12, kGunMetal);
    for (float turn : {0.f, 60.f, 120.f})
        k.Box({0, 0, 0}, {0.14f, r * 1.4f, 0.04f}, kChrome, eng::AngleAxis(turn, eng::kRight));
    k.Cylinder({0, 0, 0}, eng::kRight, 0.06f, 0.16f, 8, kChrome);
}

/// Hull and tracks, with road wheels drawn in; the turret ring is at y 1.9.
void TankHull(eng::Mesh& m) {
    SolidKit k{m};
    Vec2 hull[6] = {{-3.2f, 0.9f}, {3.0f, 0.9f}, {3.5f, 1.35f}, {3.2f, 1.9f}, {-3.3f, 1.9f}, {-3.45f, 1.3f}};
    k.Profile(hull, 1.25f, kTankGreen, 0.18f);
    for (float s : {-1.f, 1.f}) {
        Vec2 track[6] = {{-3.1f, 0.05f}, {2.9f, 0.05f}, {3.5f, 0.55f}, {3.3f, 1.0f}, {-3.3f, 1.0f}, {-3.55f, 0.5f}};
        k.Profile(track, 0.32f, kTyre, 0, s * 1.38f);
        for (float z = -2.6f; z <= 2.7f; z += 1.05f)
            k.Cylinder({s * 1.72f, 0.48f, z}, eng::kRight, 0.38f, 0.06f, 10, kTankDark);
        // The mudguard over the track.
        k.Box({s * 1.4f, 1.04f, 0.1f}, {0.72f, 0.06f, 6.9f}, kTankDark);
        // Tool boxes on the guard.
        k.Box({s * 1.45f, 1.17f, -1.4f}, {0.5f, 0.2f, 1.0f}, kTankDark);
    }
    k.Box({0, 1.6f, -3.38f}, {1.8f, 0.5f, 0.1f}, kTankDark);
    k.Box({0.4f, 1.96f, -2.4f}, {0.7f, 0.12f, 1.0f}, kTankDark);  // engine grille
    k.Box({-0.4f, 1.96f, -2.4f}, {0.7f, 0.12f, 1.0f}, kTankDark);
}

void TankLamps(eng::Mesh& m) {
    SolidKit k{m};
    for (float s : {-1.f, 1.f}) {
        k.Box({s * 0.9f, 1.5f, 3.38f}, {0.22f, 0.14f, 0.1f}, kHeadLamp);
        k.Box({s * 0.9f, 1.6f, -3.45f}, {0.18f, 0.1f, 0.06f}, kTailLamp);
    }
}

/// The turret round its ring's centre; the gun mantlet is at (0, 0.45, 1.5).
void TankTurret(eng::Mesh& m) {
    SolidKit k{m};
    Vec3 low[6] = {{-1.3f, 0, -1.6f}, {1.3f, 0, -1.6f}, {1.5f, 0, 0.2f},
                   {0.8f, 0, 1.7f},   {-0.8f, 0, 1.7f}, {-1.5f, 0, 0.2f}};
    Vec3 high[6] = {{-1.05f, 0.82f, -1.4f}, {1.05f, 0.82f, -1.4f}, {1.2f, 0.82f, 0.1f},
                    {0.6f, 0.82f, 1.2f},    {-0.6f, 0.82f, 1.2f},  {-1.2f, 0.82f, 0.1f}};
    k.Loft(low, high, kTankGreen);
    k.Box({0, 0.45f, 1.62f}, {0.7f, 0.5f, 0.3f}, kTankDark);
    k.Cylinder({-0.5f, 0.95f, -0.3f}, eng::kUp, 0.35f, 0.26f, 8, kTankDark);  // hatch
    k.Box({0.6f, 1.0f, -0.5f}, {0.3f, 0.3f, 0.4f}, kTankDark);                // sight
    k.Box({-0.2f, 0.4f, -1.8f}, {1.6f, 0.5f, 0.5f}, kTankDark);               // bustle
    // The two missile pods on the turret's sides, where the launch points sit.
    for (float s : {-1.f, 1.f})
        k.Box({s * 1.55f, 0.55f, 0.1f}, {0.34f, 0.34f, 1.1f}, kOlive);
}

/// The gun, along +z from its trunnion.
void TankBarrel(eng::Mesh& m) {
    SolidKit k{m};
    k.Cylinder({0, 0, 2.1f}, eng::kForward, 0.14f, 4.0f, 10, kTankGreen, 0.11f);
    k.Cylinder({0, 0, 1.2f}, eng::kForward, 0.2f, 0.7f, 10, kTankDark);
    k.Cylinder({0, 0, 4.0f}, eng::kForward, 0.17f, 0.36f, 10, kTankDark);
}

void TankSpare(eng::Mesh& m) {
    SolidKit k{m};
    k.Cylinder({0, 0, 0}, eng::kForward, 0.38f, 0.16f, 10, kTankDark);
    k.Cylinder({0, 0, 0}, eng::kForward, 0.15f, 0.2f, 8, kSteel);
}

/// Cabin, tail boom, fin and skids; the mast stands at (0, 2.6, 0). The cabin is a low hull with the cockpit's
/// glass bubble over its front (a mesh of its own) and the engine bay behind the pilot's back.
void HeliBody(eng::Mesh& m) {
    SolidKit k{m};
    k.Ball({0, 1.15f, 0.1f}, {1.05f, 0.65f, 1.9f}, kHeliPaint, 5, 10);
    k.Ball({0, 1.6f, -0.7f}, {1.0f, 0.85f, 1.2f}, kHeliPaint, 5, 10);
    k.Box({0, 2.35f, -0.2f}, {0.9f, 0.4f, 1.6f}, kHeliPaint);  // engine cowl
    k.Cylinder({0, 2.5f, 0}, eng::kUp, 0.09f, 0.5f, 6, kGunMetal);
    k.Cylinder({0, 1.75f, -3.9f}, eng::kForward, 0.16f, 4.6f, 8, kHeliPaint, 0.42f);
    Vec3 finA[4] = {{0, 1.7f, -6.3f}, {0, 1.7f, -5.6f}, {0, 2.7f, -5.95f}, {0, 2.7f, -6.5f}};
    Vec3 finB[4];
    for (int i = 0; i < 4; ++i) {
        finB[i] = finA[i] + Vec3(0.08f, 0, 0);
        finA[i].x -= 0.08f;
    }
    k.Loft(finA, finB, kHeliPaint);
    k.Box({0, 1.85f, -5.5f}, {1.6f, 0.06f, 0.4f}, kHeliPaint);
    for (float s : {-1.f, 1.f}) {
        k.Cylinder({s * 1.0f, 0.06f, 0.2f}, eng::kForward, 0.06f, 3.4f, 6, kGunMetal);
        for (float z : {-0.6f, 0.9f})
            k.Box({s * 0.85f, 0.36f, z}, {0.06f, 0.62f, 0.08f}, kGunMetal, eng::AngleAxis(s * 22, eng::kForward));
        k.Box({s * 0.98f, 1.0f, 0.1f}, {0.12f, 0.12f, 2.6f}, {0.97f, 0.97f, 0.97f, 1});  // white flank stripe
    }
}

void HeliGlass(eng::Mesh& m) {
    SolidKit k{m};
    k.Ball({0, 1.62f, 0.95f}, {0.9f, 0.72f, 1.15f}, kGlass, 5, 10);
}

void HeliLamps(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({-1.04f, 1.15f, 0.3f}, {0.06f, 0.1f, 0.14f}, kNavRed);
    k.Box({1.04f, 1.15f, 0.3f}, {0.06f, 0.1f, 0.14f}, kNavGreen);
    k.Box({0, 2.74f, -6.3f}, {0.1f, 0.1f, 0.1f}, kTailLamp);
    k.Box({0, 0.8f, 1.6f}, {0.2f, 0.1f, 0.2f}, kHeadLamp);
}

/// Four blades round the hub, turning about y.
void HeliMainRotor(eng::Mesh& m) {
    SolidKit k{m};
    k.Cylinder({0, 0, 0}, eng::kUp, 0.22f, 0.18f, 8, kGunMetal);
    for (float a : {0.f, 90.f})
        k.Box({0, 0.05f, 0}, {10.4f, 0.04f, 0.3f}, kTrim, eng::AngleAxis(a + 15, eng::kUp));
}

/// Two blades turning about x.
void HeliTailRotor(eng::Mesh& m) {
    SolidKit k{m};
    k.Cylinder({0, 0, 0}, eng::kRight, 0.08f, 0.12f, 6, kGunMetal);
    k.Box({0.04f, 0, 0}, {0.03f, 1.3f, 0.14f}, kTrim);
}

/// A two-seat propeller aeroplane on a tricycle gear; the gear's wheels stand at the origin's height.
void PlaneBody(eng::Mesh& m) {
    SolidKit k{m};
    Vec3 nose[6], mid[6], tail[6];
    auto ring = [](Vec3(&out)[6], float z, float y, float w, float h) {
        const Vec2 unit[6] = {{-1, -0.6f}, {1, -0.6f}, {1, 0.4f}, {0.6f, 1}, {-0.6f, 1}, {-1, 0.4f}};
        for (int i = 0; i < 6; ++i)
            out[i] = {unit[i].x * w, y + unit[i].y * h, z};
    };
    ring(nose, 3.6f, 1.45f, 0.38f, 0.36f);
    ring(mid, 1.2f, 1.5f, 0.6f, 0.6f);
    ring(tail, -4.2f, 1.75f, 0.12f, 0.14f);
    k.Loft(nose, mid, kPlanePaint);
    k.Loft(mid, tail, kPlanePaint);
    k.Ball({0, 2.05f, 0.9f}, {0.52f, 0.42f, 1.2f}, kGlass, 4, 8);
    Vec3 wingA[4] = {{-5.2f, 1.22f, 0.2f}, {5.2f, 1.22f, 0.2f}, {5.2f, 1.32f, 1.2f}, {-5.2f, 1.32f, 1.2f}};
    Vec3 wingB[4] = {{-5.2f, 1.1f, 0.25f}, {5.2f, 1.1f, 0.25f}, {5.2f, 1.16f, 1.15f}, {-5.2f, 1.16f, 1.15f}};
    k.Loft(wingA, wingB, kPlanePaint);
    for (float s : {-1.f, 1.f})
        k.Box({s * 4.9f, 1.3f, 0.7f}, {0.6f, 0.06f, 1.02f}, kPlaneStripe);
    k.Box({0, 1.85f, -4.0f}, {3.4f, 0.06f, 0.8f}, kPlanePaint);
    Vec3 finA[4] = {{0, 1.8f, -4.4f}, {0, 1.8f, -3.3f}, {0, 3.0f, -4.1f}, {0, 3.0f, -4.6f}};
    Vec3 finB[4];
    for (int i = 0; i < 4; ++i) {
        finB[i] = finA[i] + Vec3(0.06f, 0, 0);
        finA[i].x -= 0.06f;
    }
    k.Loft(finA, finB, kPlaneStripe);
    k.Box({0, 1.35f, 0}, {1.22f, 0.14f, 7.0f}, kPlaneStripe);  // cheat line along the sides
    // Gear legs down to the wheels.
    k.Box({0, 0.65f, 2.6f}, {0.07f, 0.9f, 0.07f}, kGunMetal);
    for (float s : {-1.f, 1.f})
        k.Box({s * 1.1f, 0.65f, 0.2f}, {0.08f, 0.9f, 0.08f}, kGunMetal, eng::AngleAxis(s * 18, eng::kForward));
}

void PlaneLamps(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({-5.22f, 1.24f, 0.7f}, {0.06f, 0.1f, 0.2f}, kNavRed);
    k.Box({5.22f, 1.24f, 0.7f}, {0.06f, 0.1f, 0.2f}, kNavGreen);
    k.Box({0, 3.02f, -4.35f}, {0.08f, 0.08f, 0.14f}, {1, 1, 1, 1});
    k.Box({-2.2f, 1.18f, 1.22f}, {0.24f, 0.08f, 0.04f}, kHeadLamp);
}

/// A spinner and two blades turning about z.
void PlanePropeller(eng::Mesh& m) {
    SolidKit k{m};
    k.Cylinder({0, 0, 0.15f}, eng::kForward, 0.2f, 0.34f, 8, kPlaneStripe, 0.0f);
    k.Box({0, 0, 0}, {0.14f, 2.0f, 0.05f}, kTrim, eng::AngleAxis(10, eng::kUp));
    k.Box({0, 0.98f, 0}, {0.14f, 0.06f, 0.06f}, kHazard);
    k.Box({0, -0.98f, 0}, {0.14f, 0.06f, 0.06f}, kHazard);
}

/// The missile truck's six-wheeled chassis, cab and bed; the pod's turntable is at (0, 1.4, -1.0).
void LauncherBase(eng::Mesh& m) {
    SolidKit k{m};
    for (float s : {-1.f, 1.f})
        for (float z : {2.3f, -0.9f, -2.4f}) {
            k.Cylinder({s * 1.05f, 0.5f, z}, eng::kRight, 0.5f, 0.4f, 12, kTyre);
            k.Cylinder({s * 1.26f, 0.5f, z}, eng::kRight, 0.24f, 0.04f, 8, kHub);
        }
    k.Box({0, 0.95f, 0}, {2.2f, 0.3f, 6.4f}, kTrim);
    k.Box({0, 1.8f, 2.35f}, {2.3f, 1.4f, 1.5f}, kLauncherPaint);
    k.Box({0, 2.05f, 3.11f}, {2.0f, 0.55f, 0.02f}, kGlass);
    for (float s : {-1.f, 1.f})
        k.Box({s * 1.16f, 2.05f, 2.5f}, {0.02f, 0.5f, 0.9f}, kGlass);
    k.Box({0, 1.2f, -0.85f}, {2.3f, 0.3f, 4.6f}, kLauncherDark);
    k.Cylinder({0, 1.4f, -1.0f}, eng::kUp, 0.8f, 0.2f, 12, kGunMetal);
    k.Box({0, 1.0f, -3.22f}, {2.2f, 0.22f, 0.04f}, kHazard);
}

/// The launcher's box of six tubes on its mount, round the pivot on the turntable, along +z.
void LauncherPod(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0, 0.3f, 0}, {0.6f, 0.6f, 0.6f}, kGunMetal);
    k.Box({0, 0.95f, 0.3f}, {1.6f, 0.9f, 2.4f}, kLauncherPaint);
    for (float x : {-0.5f, 0.f, 0.5f})
        for (float y : {0.75f, 1.15f})
            k.Cylinder({x, y, 1.5f}, eng::kForward, 0.15f, 0.04f, 10, kTyre);
}

/// The red lamp on the cab's roof that marks a live launcher.
void LauncherBeacon(eng::Mesh& m) {
    SolidKit k{m};
    k.Cylinder({0, 0.1f, 0}, eng::kUp, 0.14f, 0.2f, 10, kNavRed);
}

ModelRegistration models[] = {
    {"bike/body", BikeBody},
    {"bike/handlebar", BikeHandlebar},
    {"wheels/bike", SlimWheel<32>},
    {"tank/hull", TankHull},
    {"tank/lamps", TankLamps},
    {"tank/turret", TankTurret},
    {"tank/barrel", TankBarrel},
    {"tank/spare", TankSpare},
    {"helicopter/body", HeliBody},
    {"helicopter/glass", HeliGlass},
    {"helicopter/lamps", HeliLamps},
    {"helicopter/main_rotor", HeliMainRotor},
    {"helicopter/tail_rotor", HeliTailRotor},
    {"aeroplane/body", PlaneBody},
    {"aeroplane/lamps", PlaneLamps},
    {"aeroplane/propeller", PlanePropeller},
    {"launcher/base", LauncherBase},
    {"launcher/pod", LauncherPod},
    {"launcher/beacon", LauncherBeacon},
};

}  // namespace
}  // namespace art::models
