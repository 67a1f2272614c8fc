// The missions' marks in the city: the checkpoint where a mission starts and the rings a run goes through.
// Both are drawn in the glowing finish, so that they read from far off by day and by night.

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

ModelRegistration models[] = {
    {"missions/checkpoint", Checkpoint},
    {"missions/ring", RunRing},
};

}  // namespace
}  // namespace art::models
