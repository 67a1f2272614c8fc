// The missions' marks in the city: the checkpoint where a mission starts and the rings a run goes through,
// both drawn in the glowing finish so that they read from far off by day and by night; and the bomb to defuse,
// whose timer and fuse glow apart from its case so that they can go dark when it is defused; and the signal mast
// on the airfield with its lamp, whose dark and lit states swap when it starts sending, and its progress bar.

#include <cmath>

#include "art/mesh/solid_kit.h"
#include "art/models/model_library.h"

namespace art::models {
namespace {

using eng::Color;
using eng::Vec3;

constexpr Color kAccent{1, 0.76f, 0.16f, 1};
constexpr Color kAccentDeep{0.95f, 0.5f, 0.1f, 1};
constexpr Color kRingBlue{0.25f, 0.8f, 1, 1};

/// Segments laid round a circle of `radius` about the y axis at height `y`, or upright about z when `upright`.
void Hoop(SolidKit& k, float radius, float y, float thickness, int segments, Color color, bool upright) {
    const float step = 2 * float(M_PI) / float(segments);
    const float length = 2 * radius * std::sin(step / 2) + thickness * 0.5f;
    for (int i = 0; i < segments; ++i) {
        float a = step * (float(i) + 0.5f);
        Vec3 centre = upright ? Vec3(radius * std::cos(a), y + radius * std::sin(a), 0)
                              : Vec3(radius * std::cos(a), y, radius * std::sin(a));
        eng::Quat turn = upright ? eng::AngleAxis(glm::degrees(a) + 90, eng::kForward)
                                 : eng::AngleAxis(-glm::degrees(a) - 90, eng::kUp);
        k.Box(centre, {length, thickness, thickness}, color, turn);
    }
}

/// A mission's start: two rings on the ground and a diamond 2.2 m up.
void Checkpoint(eng::Mesh& m) {
    SolidKit k{m};
    Hoop(k, 1.7f, 0.04f, 0.12f, 28, kAccent, false);
    Hoop(k, 1.2f, 0.04f, 0.07f, 24, kAccentDeep, false);
    k.Cylinder({0, 2.5f, 0}, eng::kUp, 0.34f, 0.5f, 4, kAccent, 0);
    k.Cylinder({0, 1.95f, 0}, -eng::kUp, 0.34f, 0.6f, 4, kAccentDeep, 0);
}

/// A ring to run through, 3 m across, standing on the ground.
void RunRing(eng::Mesh& m) {
    SolidKit k{m};
    Hoop(k, 1.5f, 1.6f, 0.16f, 32, kRingBlue, true);
}

constexpr Color kPortalStone{0.3f, 0.28f, 0.36f, 1};
constexpr Color kPortalTrim{0.55f, 0.5f, 0.62f, 1};
constexpr Color kPortalViolet{0.72f, 0.32f, 1, 1};
constexpr Color kPortalBlue{0.35f, 0.7f, 1, 1};

/// The stone frame of an arena's portal, 3.4 m high, facing along z: a ring on two plinths.
void PortalFrame(eng::Mesh& m) {
    SolidKit k{m};
    Hoop(k, 1.55f, 1.75f, 0.32f, 28, kPortalStone, true);
    Hoop(k, 1.75f, 1.75f, 0.1f, 28, kPortalTrim, true);
    k.Box({-1.3f, 0.2f, 0}, {0.9f, 0.4f, 0.7f}, kPortalStone);
    k.Box({1.3f, 0.2f, 0}, {0.9f, 0.4f, 0.7f}, kPortalStone);
}

/// What glows inside the frame while the portal is open: two bright hoops and a spot on the ground.
void Portal(eng::Mesh& m) {
    SolidKit k{m};
    Hoop(k, 1.36f, 1.75f, 0.1f, 28, kPortalViolet, true);
    Hoop(k, 1.05f, 1.75f, 0.06f, 24, kPortalBlue, true);
    Hoop(k, 0.7f, 1.75f, 0.05f, 20, kPortalViolet, true);
    Hoop(k, 1.2f, 0.03f, 0.08f, 24, kPortalViolet, false);
}

constexpr Color kCase{0.16f, 0.17f, 0.2f, 1};
constexpr Color kCaseEdge{0.3f, 0.31f, 0.34f, 1};
constexpr Color kStick{0.78f, 0.12f, 0.1f, 1};
constexpr Color kStickCap{0.9f, 0.82f, 0.62f, 1};
constexpr Color kStrap{0.08f, 0.08f, 0.09f, 1};
constexpr Color kDisplay{1, 0.16f, 0.12f, 1};
constexpr Color kWireRed{1, 0.25f, 0.2f, 1};
constexpr Color kWireBlue{0.2f, 0.6f, 1, 1};
constexpr Color kWireYellow{1, 0.85f, 0.2f, 1};

/// A time bomb, about 0.9 m long, standing on the ground: a metal case, a bundle of red sticks strapped on top and
/// the timer's box at the front.
void Bomb(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0, 0.1f, 0}, {0.92f, 0.2f, 0.56f}, kCase);
    k.Box({0, 0.21f, 0}, {0.96f, 0.03f, 0.6f}, kCaseEdge);
    for (int i = 0; i < 4; ++i) {
        const float z = -0.2f + 0.134f * float(i);
        k.Cylinder({0, 0.32f, z}, eng::kRight, 0.068f, 0.74f, 8, kStick);
        k.Cylinder({0.38f, 0.32f, z}, eng::kRight, 0.05f, 0.02f, 8, kStickCap);
        k.Cylinder({-0.38f, 0.32f, z}, eng::kRight, 0.05f, 0.02f, 8, kStickCap);
    }
    k.Box({-0.2f, 0.32f, 0}, {0.06f, 0.17f, 0.6f}, kStrap);
    k.Box({0.2f, 0.32f, 0}, {0.06f, 0.17f, 0.6f}, kStrap);
    k.Box({0, 0.43f, 0.02f}, {0.3f, 0.1f, 0.22f}, kCase);
}

/// What goes dark once the bomb is defused: the timer's red display and three wires looping from it into the sticks.
void BombFuse(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0, 0.485f, 0.02f}, {0.22f, 0.012f, 0.14f}, kDisplay);
    const Color wires[] = {kWireRed, kWireBlue, kWireYellow};
    for (int i = 0; i < 3; ++i) {
        const float z = -0.05f + 0.06f * float(i);
        k.Box({-0.2f, 0.46f, z}, {0.14f, 0.018f, 0.018f}, wires[i]);
        k.Box({-0.28f, 0.42f, z}, {0.018f, 0.08f, 0.018f}, wires[i]);
        k.Box({0.2f, 0.46f, z}, {0.14f, 0.018f, 0.018f}, wires[i]);
        k.Box({0.28f, 0.42f, z}, {0.018f, 0.08f, 0.018f}, wires[i]);
    }
}

constexpr Color kMastSteel{0.62f, 0.64f, 0.68f, 1};
constexpr Color kMastRed{0.86f, 0.18f, 0.14f, 1};
constexpr Color kMastWhite{0.92f, 0.92f, 0.9f, 1};
constexpr Color kMastBase{0.36f, 0.37f, 0.4f, 1};
constexpr Color kDish{0.85f, 0.86f, 0.88f, 1};
constexpr float kMastHeight = 9;

/// A steel lattice mast about 11 m high on a concrete plinth: four legs leaning in, braced in bands of red and
/// white, a platform with a dish turned along z, and an aerial on top. Its lamp is apart (`SignalLamp`).
void SignalMast(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0, 0.2f, 0}, {2.6f, 0.4f, 2.6f}, kMastBase);
    const float base = 0.95f, top = 0.35f;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            eng::Vec3 from(sx * base, 0.4f, sz * base), to(sx * top, kMastHeight, sz * top);
            eng::Vec3 along = to - from;
            k.Cylinder((from + to) * 0.5f, eng::Normalized(along), 0.07f, glm::length(along), 6, kMastSteel);
        }
    const int bands = 6;
    for (int i = 0; i < bands; ++i) {
        const float y = 0.4f + (kMastHeight - 0.4f) * (float(i) + 0.5f) / float(bands);
        const float half = base + (top - base) * (y - 0.4f) / (kMastHeight - 0.4f);
        const Color c = i % 2 == 0 ? kMastRed : kMastWhite;
        k.Box({0, y, half}, {2 * half, 0.08f, 0.08f}, c);
        k.Box({0, y, -half}, {2 * half, 0.08f, 0.08f}, c);
        k.Box({half, y, 0}, {0.08f, 0.08f, 2 * half}, c);
        k.Box({-half, y, 0}, {0.08f, 0.08f, 2 * half}, c);
    }
    k.Box({0, kMastHeight + 0.05f, 0}, {1.3f, 0.12f, 1.3f}, kMastBase);
    k.Cylinder({0, kMastHeight + 1.2f, 0}, eng::kUp, 0.06f, 2.2f, 6, kMastSteel, 0.03f);
    k.Cylinder({0, kMastHeight - 1.2f, 0.55f}, eng::kForward, 0.75f, 0.18f, 12, kDish, 0.5f);
    k.Cylinder({0, kMastHeight - 1.2f, 0.25f}, eng::kForward, 0.1f, 0.5f, 6, kMastSteel);
}

/// The lamp at the mast's tip and a ring of lights round the dish: drawn twice, dark while the mast is silent and
/// glowing once it sends.
void SignalLamp(eng::Mesh& m, Color color) {
    SolidKit k{m};
    k.Ball({0, kMastHeight + 2.35f, 0}, {0.16f, 0.16f, 0.16f}, color);
    for (int i = 0; i < 8; ++i) {
        const float a = float(M_PI) * 0.25f * float(i);
        k.Ball({0.8f * std::cos(a), kMastHeight - 1.2f + 0.8f * std::sin(a), 0.66f}, {0.06f, 0.06f, 0.06f}, color);
    }
}
void SignalLampDark(eng::Mesh& m) {
    SignalLamp(m, {0.3f, 0.08f, 0.07f, 1});
}
void SignalLampLit(eng::Mesh& m) {
    SignalLamp(m, {1, 0.3f, 0.2f, 1});
}

/// A bar 1 m long from its origin along x: scaled along x, it fills from the left.
void BarFill(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0.5f, 0, 0}, {1, 1, 1}, kRingBlue);
}

/// The dark plate behind the bar, a little larger than the bar at full length.
void BarPlate(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0, 0, 0}, {1, 1, 1}, {0.08f, 0.09f, 0.12f, 1});
}

ModelRegistration models[] = {
    {"missions/checkpoint", Checkpoint},
    {"missions/ring", RunRing},
    {"missions/portal_frame", PortalFrame},
    {"missions/portal", Portal},
    {"missions/bomb", Bomb},
    {"missions/bomb_fuse", BombFuse},
    {"missions/signal_mast", SignalMast},
    {"missions/signal_lamp_dark", SignalLampDark},
    {"missions/signal_lamp_lit", SignalLampLit},
    {"missions/bar_fill", BarFill},
    {"missions/bar_plate", BarPlate},
};

}  // namespace
}  // namespace art::models
