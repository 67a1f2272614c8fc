// The missions' marks in the city: the checkpoint where a mission starts and the rings a run goes through,
// both drawn in the glowing finish so that they read from far off by day and by night; and the bomb to defuse,
// whose timer and fuse glow apart from its case so that they can go dark when it is defused.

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

ModelRegistration models[] = {
    {"missions/checkpoint", Checkpoint}, {"missions/ring", RunRing}, {"missions/portal_frame", PortalFrame},
    {"missions/portal", Portal},         {"missions/bomb", Bomb},    {"missions/bomb_fuse", BombFuse},
};

}  // namespace
}  // namespace art::models
