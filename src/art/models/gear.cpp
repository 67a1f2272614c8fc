// What the hero carries and picks up, and the cat. Held items have their origin at the grip, +z along the barrel
// or blade; pick-ups stand on the ground; the cat's legs are parts of their own, hung from hip and shoulder.

#include <cmath>

#include "art/mesh/solid_kit.h"
#include "art/models/model_library.h"
#include "art/models/model_palette.h"

namespace art::models {
namespace {

using eng::Color;
using eng::Vec3;

constexpr Color kPolymer{0.16f, 0.17f, 0.19f, 1};
constexpr Color kAccent{0.98f, 0.55f, 0.12f, 1};
constexpr Color kHookBlue{0.2f, 0.6f, 0.95f, 1};

void Pistol(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0, 0.05f, 0.06f}, {0.035f, 0.035f, 0.2f}, kGunMetal);                                      // slide
    k.Box({0, 0.02f, 0.05f}, {0.032f, 0.03f, 0.18f}, kPolymer);                                       // frame
    k.Box({0, -0.04f, -0.01f}, {0.032f, 0.11f, 0.045f}, kPolymer, eng::AngleAxis(-12, eng::kRight));  // grip
    k.Box({0, -0.005f, 0.04f}, {0.01f, 0.03f, 0.04f}, kGunMetal);                                     // trigger guard
    k.Box({0, 0.072f, 0.15f}, {0.008f, 0.01f, 0.01f}, kAccent);                                       // front sight
}

void Rifle(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0, 0.05f, 0.12f}, {0.05f, 0.07f, 0.42f}, kGunMetal);                                    // receiver
    k.Cylinder({0, 0.055f, 0.5f}, eng::kForward, 0.014f, 0.36f, 6, kGunMetal);                     // barrel
    k.Box({0, 0.05f, 0.38f}, {0.055f, 0.055f, 0.2f}, kPolymer);                                    // handguard
    k.Box({0, 0.03f, -0.22f}, {0.045f, 0.08f, 0.26f}, kPolymer, eng::AngleAxis(-6, eng::kRight));  // stock
    k.Box({0, -0.03f, 0.0f}, {0.035f, 0.1f, 0.045f}, kPolymer, eng::AngleAxis(-15, eng::kRight));  // grip
    k.Box({0, -0.04f, 0.12f}, {0.03f, 0.14f, 0.06f}, kGunMetal, eng::AngleAxis(12, eng::kRight));  // magazine
    k.Box({0, 0.1f, 0.12f}, {0.03f, 0.03f, 0.12f}, kPolymer);                                      // sight
    k.Box({0, 0.1f, 0.12f}, {0.032f, 0.012f, 0.02f}, kAccent);
}

void Shotgun(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0, 0.05f, 0.1f}, {0.05f, 0.07f, 0.26f}, kGunMetal);
    k.Cylinder({0, 0.07f, 0.48f}, eng::kForward, 0.018f, 0.54f, 8, kGunMetal);
    k.Cylinder({0, 0.035f, 0.42f}, eng::kForward, 0.016f, 0.44f, 8, kGunMetal);  // magazine tube
    k.Box({0, 0.035f, 0.36f}, {0.05f, 0.045f, 0.16f}, kWood);                    // pump
    k.Box({0, 0.02f, -0.22f}, {0.045f, 0.09f, 0.3f}, kWood, eng::AngleAxis(-8, eng::kRight));
    k.Box({0, -0.03f, 0.0f}, {0.035f, 0.09f, 0.045f}, kWood, eng::AngleAxis(-20, eng::kRight));
}

constexpr Color kBrass{0.86f, 0.68f, 0.2f, 1};
constexpr Color kGripWrap{0.3f, 0.15f, 0.08f, 1};
constexpr Color kSheathLeather{0.42f, 0.24f, 0.11f, 1};

/// A straight single-edged sword; the grip's middle is the origin. The guard crosses the blade's width (y) and
/// stands out past the sheath's mouth, so that the sword worn on the back reads as a hilt, not a rod.
void Sword(eng::Mesh& m) {
    SolidKit k{m};
    k.Cylinder({0, 0, 0}, eng::kForward, 0.019f, 0.22f, 8, kGripWrap);
    for (float z : {-0.06f, 0.0f, 0.06f})
        k.Cylinder({0, 0, z}, eng::kForward, 0.021f, 0.012f, 8, kBrass);  // wraps
    k.Box({0, 0, 0.125f}, {0.04f, 0.2f, 0.028f}, kBrass);                 // guard
    k.Ball({0, 0.1f, 0.125f}, {0.024f, 0.024f, 0.024f}, kBrass, 3, 6);    // quillon ends
    k.Ball({0, -0.1f, 0.125f}, {0.024f, 0.024f, 0.024f}, kBrass, 3, 6);
    Vec3 base[4] = {
        {-0.005f, -0.026f, 0.14f}, {0.005f, -0.026f, 0.14f}, {0.005f, 0.026f, 0.14f}, {-0.005f, 0.026f, 0.14f}};
    Vec3 tip[4] = {
        {-0.002f, -0.016f, 0.84f}, {0.002f, -0.016f, 0.84f}, {0.002f, 0.018f, 0.8f}, {-0.002f, 0.018f, 0.8f}};
    k.Loft(base, tip, {0.86f, 0.88f, 0.92f, 1});
    Vec3 point[4] = {
        {-0.0005f, -0.004f, 0.9f}, {0.0005f, -0.004f, 0.9f}, {0.0005f, -0.002f, 0.9f}, {-0.0005f, -0.002f, 0.9f}};
    k.Loft(tip, point, {0.86f, 0.88f, 0.92f, 1});
    k.Ball({0, 0, -0.135f}, {0.032f, 0.032f, 0.032f}, kBrass, 4, 8);  // pommel
}

/// The sheath, hung on the back; it holds the blade from its mouth at the origin down +z. Flat and tapering like
/// the blade inside, in leather with a brass throat and tip.
void Sheath(eng::Mesh& m) {
    SolidKit k{m};
    Vec3 mouth[4] = {
        {-0.018f, -0.04f, 0.03f}, {0.018f, -0.04f, 0.03f}, {0.018f, 0.04f, 0.03f}, {-0.018f, 0.04f, 0.03f}};
    Vec3 end[4] = {
        {-0.013f, -0.026f, 0.74f}, {0.013f, -0.026f, 0.74f}, {0.013f, 0.026f, 0.74f}, {-0.013f, 0.026f, 0.74f}};
    k.Loft(mouth, end, kSheathLeather);
    k.Box({0, 0, 0.03f}, {0.042f, 0.088f, 0.06f}, kBrass);  // throat
    Vec3 tip[4] = {
        {-0.006f, -0.008f, 0.82f}, {0.006f, -0.008f, 0.82f}, {0.006f, 0.008f, 0.82f}, {-0.006f, 0.008f, 0.82f}};
    Vec3 chapeTop[4] = {
        {-0.015f, -0.029f, 0.73f}, {0.015f, -0.029f, 0.73f}, {0.015f, 0.029f, 0.73f}, {-0.015f, 0.029f, 0.73f}};
    k.Loft(chapeTop, tip, kBrass);                                              // chape
    k.Box({0, 0.04f, 0.24f}, {0.04f, 0.03f, 0.05f}, {0.25f, 0.14f, 0.07f, 1});  // strap loop
}

void Grenade(eng::Mesh& m) {
    SolidKit k{m};
    k.Ball({0, 0, 0}, {0.04f, 0.05f, 0.04f}, kOlive, 4, 8);
    k.Box({0, 0.055f, 0}, {0.025f, 0.025f, 0.025f}, kSteel);
    k.Box({0.015f, 0.04f, 0}, {0.008f, 0.05f, 0.02f}, kSteel, eng::AngleAxis(-20, eng::kForward));  // lever
    k.Cylinder({-0.02f, 0.065f, 0}, eng::kForward, 0.012f, 0.004f, 6, kSteel);                      // ring
}

/// The swing hook: a wrist launcher with a three-pronged hook in its mouth.
void SwingHook(eng::Mesh& m) {
    SolidKit k{m};
    k.Cylinder({0, 0, 0.02f}, eng::kForward, 0.04f, 0.14f, 8, kHookBlue);
    k.Cylinder({0, 0, 0.1f}, eng::kForward, 0.03f, 0.03f, 8, kGunMetal);
    k.Cylinder({0, 0, 0.14f}, eng::kForward, 0.01f, 0.06f, 6, kSteel);
    for (float a : {0.f, 120.f, 240.f})
        k.Box(eng::AngleAxis(a, eng::kForward) * Vec3(0, 0.018f, 0.17f), {0.008f, 0.04f, 0.008f}, kSteel,
              eng::AngleAxis(a, eng::kForward) * eng::AngleAxis(-40, eng::kRight));
}

/// The grappling gun: a pistol grip under a fat barrel with a reel; its hook is a model of its own.
void GrapplingGun(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0, -0.04f, -0.01f}, {0.035f, 0.11f, 0.045f}, kPolymer, eng::AngleAxis(-12, eng::kRight));
    k.Cylinder({0, 0.05f, 0.08f}, eng::kForward, 0.035f, 0.26f, 8, kAccent);
    k.Cylinder({0, 0.05f, 0.0f}, eng::kRight, 0.045f, 0.07f, 8, kGunMetal);  // reel
    k.Cylinder({0, 0.05f, 0.23f}, eng::kForward, 0.026f, 0.04f, 8, kGunMetal);
}

/// The grappling hook that the ropes carry: a short shank with four prongs swept back, the tip along +z.
void GrappleHook(eng::Mesh& m) {
    SolidKit k{m};
    k.Cylinder({0, 0, 0}, eng::kForward, 0.012f, 0.07f, 6, kSteel);
    for (float a : {0.f, 90.f, 180.f, 270.f})
        k.Box(eng::AngleAxis(a, eng::kForward) * Vec3(0, 0.024f, 0.02f), {0.009f, 0.009f, 0.05f}, kSteel,
              eng::AngleAxis(a, eng::kForward) * eng::AngleAxis(-35, eng::kRight));
}

/// A baseball bat, the grip's middle at the origin, the barrel along +z.
void Bat(eng::Mesh& m) {
    SolidKit k{m};
    k.Cylinder({0, 0, 0}, eng::kForward, 0.018f, 0.22f, 8, {0.2f, 0.2f, 0.22f, 1});  // taped grip
    k.Cylinder({0, 0, -0.12f}, eng::kForward, 0.026f, 0.02f, 8, kWood);              // knob
    k.Cylinder({0, 0, 0.45f}, eng::kForward, 0.02f, 0.68f, 8, kWood, 0.034f);
    k.Cylinder({0, 0, 0.8f}, eng::kForward, 0.034f, 0.02f, 8, kWood, 0.028f);
}

constexpr Color kAlloy{0.72f, 0.74f, 0.78f, 1};
constexpr Color kGripRed{0.7f, 0.1f, 0.08f, 1};

/// The street gangs' other bat: hollow alloy with a red grip and a capped end, the same length and reach as the
/// wooden one.
void AlloyBat(eng::Mesh& m) {
    SolidKit k{m};
    k.Cylinder({0, 0, 0}, eng::kForward, 0.017f, 0.22f, 8, kGripRed);              // taped grip
    k.Cylinder({0, 0, -0.12f}, eng::kForward, 0.027f, 0.02f, 8, kGunMetal);        // knob
    k.Cylinder({0, 0, 0.45f}, eng::kForward, 0.019f, 0.68f, 8, kAlloy, 0.033f);    // taper to the barrel
    k.Cylinder({0, 0, 0.8f}, eng::kForward, 0.033f, 0.02f, 8, kGunMetal, 0.031f);  // end cap
    k.Cylinder({0, 0, 0.62f}, eng::kForward, 0.0335f, 0.05f, 8, kAccent);          // a band round the barrel
}

constexpr Color kVestCloth{0.12f, 0.17f, 0.27f, 1};
constexpr Color kVestPlate{0.26f, 0.36f, 0.52f, 1};

/// The padded vest as worn, in the chest bone's space (up the spine, +z forward): a shell round the ribs from the
/// waist to under the arms, with a plate on the front, two pockets and straps over the shoulders.
void Vest(eng::Mesh& m) {
    SolidKit k{m};
    Vec3 low[8], high[8];
    for (int i = 0; i < 8; ++i) {
        float a = float(M_PI) * (0.125f + 0.25f * float(i));
        low[i] = {0.205f * std::cos(a), -0.15f, 0.015f + 0.165f * std::sin(a)};
        high[i] = {0.225f * std::cos(a), 0.14f, 0.0f + 0.16f * std::sin(a)};
    }
    k.Loft(low, high, kVestCloth);
    k.Box({0, 0.03f, 0.165f}, {0.22f, 0.2f, 0.02f}, kVestPlate);  // front plate
    k.Box({0, 0.0f, -0.162f}, {0.22f, 0.2f, 0.02f}, kVestPlate);  // back plate
    for (float x : {-0.06f, 0.06f})
        k.Box({x, -0.1f, 0.18f}, {0.075f, 0.06f, 0.03f}, kVestCloth);  // pockets
    k.Box({0, -0.12f, 0.195f}, {0.22f, 0.012f, 0.012f}, kAccent);      // band over the pockets
    for (float x : {-0.1f, 0.1f})
        k.Box({x, 0.18f, 0.0f}, {0.05f, 0.02f, 0.28f}, kVestCloth, eng::AngleAxis(x > 0 ? -8.0f : 8.0f, eng::kForward));
}

/// The vest laid on the ground as a pick-up: folded flat, front up.
void VestPickup(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0, 0.03f, 0}, {0.34f, 0.06f, 0.3f}, kVestCloth);
    k.Box({0, 0.07f, 0.01f}, {0.22f, 0.025f, 0.2f}, kVestPlate);
    for (float x : {-0.06f, 0.06f})
        k.Box({x, 0.09f, -0.08f}, {0.075f, 0.02f, 0.06f}, kVestCloth);
    k.Box({0, 0.1f, -0.12f}, {0.22f, 0.012f, 0.012f}, kAccent);
}

/// A bolt rifle with a long barrel and a telescopic sight.
void ScopedRifle(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0, 0.04f, 0.1f}, {0.05f, 0.06f, 0.34f}, kGunMetal);
    k.Cylinder({0, 0.05f, 0.62f}, eng::kForward, 0.013f, 0.66f, 6, kGunMetal);
    k.Box({0, 0.02f, -0.04f}, {0.05f, 0.07f, 0.72f}, kWood);  // stock and fore-end in one
    k.Box({0, -0.04f, 0.0f}, {0.035f, 0.09f, 0.045f}, kWood, eng::AngleAxis(-18, eng::kRight));
    k.Cylinder({0, 0.12f, 0.1f}, eng::kForward, 0.024f, 0.32f, 8, kPolymer);
    k.Cylinder({0, 0.12f, 0.28f}, eng::kForward, 0.03f, 0.05f, 8, kPolymer);
    k.Cylinder({0, 0.12f, -0.07f}, eng::kForward, 0.027f, 0.04f, 8, kPolymer);
    k.Box({0, 0.085f, 0.1f}, {0.02f, 0.04f, 0.08f}, kGunMetal);   // mount
    k.Box({0.04f, 0.06f, 0.02f}, {0.04f, 0.01f, 0.01f}, kSteel);  // bolt handle
}

/// A recurve bow held at its middle, its limbs' tips at y ±0.54, z -0.12; arrows leave along +z. The string is
/// drawn as lines between the tips, so that it can be pulled back.
void Bow(eng::Mesh& m) {
    SolidKit k{m};
    Color limb{0.45f, 0.26f, 0.14f, 1};
    k.Box({0, 0, 0}, {0.04f, 0.16f, 0.05f}, {0.2f, 0.2f, 0.22f, 1});
    for (float s : {-1.f, 1.f}) {
        k.Box({0, s * 0.22f, 0.0f}, {0.03f, 0.3f, 0.03f}, limb, eng::AngleAxis(s * 10, eng::kRight));
        k.Box({0, s * 0.45f, -0.07f}, {0.025f, 0.2f, 0.025f}, limb, eng::AngleAxis(s * 35, eng::kRight));
        k.Box({0, s * 0.54f, -0.12f}, {0.03f, 0.04f, 0.03f}, kAccent);
    }
}

/// An arrow from its nock at the origin to its tip at +0.75 m.
void Arrow(eng::Mesh& m) {
    SolidKit k{m};
    k.Cylinder({0, 0, 0.36f}, eng::kForward, 0.005f, 0.72f, 5, kWood);
    k.Cylinder({0, 0, 0.74f}, eng::kForward, 0.012f, 0.05f, 4, kSteel, 0);
    for (float a : {0.f, 120.f, 240.f})
        k.Box(eng::AngleAxis(a, eng::kForward) * Vec3(0, 0.012f, 0.06f), {0.002f, 0.022f, 0.08f}, kAccent,
              eng::AngleAxis(a, eng::kForward));
}

/// A shoulder launcher: a tube over a grip, the rocket showing in its mouth.
void Launcher(eng::Mesh& m) {
    SolidKit k{m};
    k.Cylinder({0, 0.08f, 0.2f}, eng::kForward, 0.055f, 1.0f, 10, kOlive);
    k.Cylinder({0, 0.08f, 0.68f}, eng::kForward, 0.065f, 0.08f, 10, kGunMetal);
    k.Cylinder({0, 0.08f, -0.28f}, eng::kForward, 0.065f, 0.06f, 10, kGunMetal);
    k.Box({0, -0.03f, 0.0f}, {0.035f, 0.1f, 0.045f}, kPolymer, eng::AngleAxis(-12, eng::kRight));
    k.Box({0, -0.02f, 0.3f}, {0.03f, 0.09f, 0.04f}, kPolymer);
    k.Box({-0.07f, 0.12f, 0.1f}, {0.03f, 0.05f, 0.1f}, kGunMetal);  // sight
    k.Cylinder({0, 0.08f, 0.74f}, eng::kForward, 0.04f, 0.12f, 8, {0.85f, 0.2f, 0.15f, 1}, 0);
}

/// A rocket or missile, tail at the origin, nose along +z.
void Rocket(eng::Mesh& m) {
    SolidKit k{m};
    k.Cylinder({0, 0, 0.3f}, eng::kForward, 0.045f, 0.6f, 8, {0.9f, 0.9f, 0.88f, 1});
    k.Cylinder({0, 0, 0.7f}, eng::kForward, 0.045f, 0.2f, 8, {0.85f, 0.2f, 0.15f, 1}, 0);
    for (float a : {45.f, 135.f, 225.f, 315.f})
        k.Box(eng::AngleAxis(a, eng::kForward) * Vec3(0, 0.06f, 0.08f), {0.008f, 0.04f, 0.12f}, kGunMetal,
              eng::AngleAxis(a, eng::kForward));
}

void HealthPickup(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0, 0.2f, 0}, {0.4f, 0.3f, 0.24f}, {0.97f, 0.97f, 0.97f, 1});
    k.Box({0, 0.2f, -0.125f}, {0.2f, 0.06f, 0.01f}, {0.9f, 0.1f, 0.12f, 1});
    k.Box({0, 0.2f, -0.125f}, {0.06f, 0.2f, 0.01f}, {0.9f, 0.1f, 0.12f, 1});
    k.Box({0, 0.2f, 0.125f}, {0.2f, 0.06f, 0.01f}, {0.9f, 0.1f, 0.12f, 1});
    k.Box({0, 0.2f, 0.125f}, {0.06f, 0.2f, 0.01f}, {0.9f, 0.1f, 0.12f, 1});
    k.Box({0, 0.38f, 0}, {0.16f, 0.05f, 0.04f}, {0.9f, 0.1f, 0.12f, 1});
}

void CashPickup(eng::Mesh& m) {
    SolidKit k{m};
    for (int i = 0; i < 3; ++i)
        k.Box({0, 0.05f + 0.06f * float(i), 0}, {0.34f, 0.05f, 0.16f}, {0.36f, 0.78f, 0.36f, 1},
              eng::AngleAxis(float(i) * 12, eng::kUp));
    k.Box({0, 0.11f, 0}, {0.06f, 0.17f, 0.165f}, {0.96f, 0.84f, 0.3f, 1});
}

void EnergyPickup(eng::Mesh& m) {
    SolidKit k{m};
    // A bolt of two slanted bars inside a ring.
    k.Box({-0.03f, 0.32f, 0}, {0.07f, 0.22f, 0.05f}, {0.35f, 0.85f, 1, 1}, eng::AngleAxis(-20, eng::kForward));
    k.Box({0.03f, 0.14f, 0}, {0.07f, 0.22f, 0.05f}, {0.35f, 0.85f, 1, 1}, eng::AngleAxis(-20, eng::kForward));
    k.Box({0, 0.23f, 0}, {0.16f, 0.05f, 0.05f}, {0.35f, 0.85f, 1, 1});
    k.Cylinder({0, 0.23f, 0}, eng::kForward, 0.22f, 0.03f, 12, {0.1f, 0.3f, 0.6f, 1});
}

void AmmoPickup(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0, 0.12f, 0}, {0.4f, 0.24f, 0.22f}, kOlive);
    k.Box({0, 0.25f, 0}, {0.42f, 0.03f, 0.24f}, {0.32f, 0.37f, 0.2f, 1});
    k.Box({0, 0.12f, -0.112f}, {0.26f, 0.08f, 0.01f}, kHazard);
    for (float x : {-0.1f, 0.f, 0.1f})
        k.Cylinder({x, 0.33f, 0}, eng::kUp, 0.025f, 0.12f, 6, {0.85f, 0.65f, 0.25f, 1});
}

constexpr Color kCatFur{0.95f, 0.6f, 0.25f, 1};
constexpr Color kCatPale{0.98f, 0.9f, 0.78f, 1};

/// Body and head of a ginger cat, 0.5 m long, without its legs and tail.
void CatBody(eng::Mesh& m) {
    SolidKit k{m};
    k.Ball({0, 0.27f, 0}, {0.115f, 0.11f, 0.23f}, kCatFur, 4, 8);
    k.Ball({0, 0.32f, 0.17f}, {0.07f, 0.07f, 0.07f}, kCatFur, 3, 6);  // neck
    k.Ball({0, 0.22f, 0.04f}, {0.08f, 0.07f, 0.14f}, kCatPale, 3, 6);
    k.Ball({0, 0.36f, 0.23f}, {0.08f, 0.07f, 0.075f}, kCatFur, 4, 8);
    k.Ball({0, 0.34f, 0.29f}, {0.04f, 0.03f, 0.03f}, kCatPale, 3, 6);
    for (float s : {-1.f, 1.f}) {
        Vec3 ear[3] = {{s * 0.065f, 0.41f, 0.21f}, {s * 0.025f, 0.41f, 0.22f}, {s * 0.05f, 0.47f, 0.22f}};
        k.Face(ear, {s * 0.045f, 0.42f, 0.18f}, kCatFur);
        Vec3 back[3] = {ear[0] - Vec3(0, 0, 0.01f), ear[1] - Vec3(0, 0, 0.01f), ear[2] - Vec3(0, 0, 0.01f)};
        k.Loft(ear, back, kCatFur);
        k.Box({s * 0.03f, 0.375f, 0.295f}, {0.018f, 0.018f, 0.01f}, {0.2f, 0.6f, 0.2f, 1});
    }
    k.Box({0, 0.34f, 0.32f}, {0.016f, 0.012f, 0.01f}, {0.9f, 0.45f, 0.5f, 1});
}

/// One leg from its hip at the origin down to the paw on the ground, 0.2 m below.
void CatLeg(eng::Mesh& m) {
    SolidKit k{m};
    k.Cylinder({0, -0.09f, 0}, eng::kUp, 0.026f, 0.18f, 6, kCatFur, 0.036f);
    k.Ball({0, -0.19f, 0.01f}, {0.028f, 0.012f, 0.035f}, kCatPale, 2, 6);
}

/// The tail from its root at the origin, curving up and back.
void CatTail(eng::Mesh& m) {
    SolidKit k{m};
    k.Cylinder({0, 0.04f, -0.08f}, {0, 0.5f, -1}, 0.024f, 0.18f, 6, kCatFur, 0.02f);
    k.Ball({0, 0.08f, -0.16f}, {0.021f, 0.021f, 0.021f}, kCatFur, 3, 6);
    k.Cylinder({0, 0.147f, -0.18f}, {0, 1, -0.3f}, 0.02f, 0.14f, 6, kCatFur, 0.012f);
}

ModelRegistration models[] = {
    {"weapons/pistol", Pistol},
    {"weapons/rifle", Rifle},
    {"weapons/shotgun", Shotgun},
    {"weapons/sword", Sword},
    {"weapons/sheath", Sheath},
    {"weapons/grenade", Grenade},
    {"weapons/bat", Bat},
    {"weapons/alloy_bat", AlloyBat},
    {"gear/vest", Vest},
    {"gear/vest_pickup", VestPickup},
    {"weapons/scoped_rifle", ScopedRifle},
    {"weapons/bow", Bow},
    {"weapons/arrow", Arrow},
    {"weapons/launcher", Launcher},
    {"weapons/rocket", Rocket},
    {"weapons/swing_hook", SwingHook},
    {"weapons/grappling_gun", GrapplingGun},
    {"weapons/grapple_hook", GrappleHook},
    {"pickups/health", HealthPickup},
    {"pickups/cash", CashPickup},
    {"pickups/energy", EnergyPickup},
    {"pickups/ammo", AmmoPickup},
    {"cat/body", CatBody},
    {"cat/leg", CatLeg},
    {"cat/tail", CatTail},
};

}  // namespace
}  // namespace art::models
