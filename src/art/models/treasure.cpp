// The treasure chest of the city, the glow ring it stands in and the coins that spill from it: a wooden chest bound in
// gold with a heap of coins inside, and its rounded lid apart, hinged at the back so that it can swing open. Origins on
// the ground, +z forward.

#include <cmath>

#include "art/mesh/solid_kit.h"
#include "art/models/model_library.h"

namespace art::models {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

constexpr Color kChestWood{0.62f, 0.34f, 0.16f, 1};
constexpr Color kChestPlank{0.52f, 0.27f, 0.12f, 1};
constexpr Color kGold{1, 0.78f, 0.2f, 1};
constexpr Color kGoldDeep{0.88f, 0.6f, 0.1f, 1};
constexpr Color kLockDark{0.2f, 0.14f, 0.08f, 1};

constexpr float kWidth = 0.9f;   ///< m along x
constexpr float kDepth = 0.6f;   ///< m along z
constexpr float kHeight = 0.5f;  ///< m of the body, below the lid

/// The body: planks, gold corner posts and bands, the lock plate at the front, coins heaped inside.
void ChestBody(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0, kHeight / 2, 0}, {kWidth, kHeight, kDepth}, kChestWood);
    for (float y : {0.12f, 0.25f, 0.38f})
        for (float side : {-1.f, 1.f})
            k.Box({0, y, side * (kDepth / 2 + 0.004f)}, {kWidth - 0.02f, 0.018f, 0.01f}, kChestPlank);
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            k.Box({sx * (kWidth / 2 - 0.02f), kHeight / 2, sz * (kDepth / 2 - 0.02f)}, {0.07f, kHeight + 0.02f, 0.07f},
                  kGold);
    for (float x : {-0.24f, 0.24f})
        k.Box({x, kHeight / 2, 0}, {0.06f, kHeight + 0.01f, kDepth + 0.02f}, kGoldDeep);
    k.Box({0, kHeight - 0.1f, kDepth / 2 + 0.02f}, {0.16f, 0.18f, 0.03f}, kGold);
    k.Box({0, kHeight - 0.12f, kDepth / 2 + 0.036f}, {0.035f, 0.07f, 0.01f}, kLockDark);
    // The coins show above the rim once the lid is up.
    for (int i = 0; i < 9; ++i) {
        float x = -0.3f + 0.075f * float(i);
        float z = (i % 3 - 1) * 0.12f;
        k.Cylinder({x, kHeight + 0.01f + 0.02f * float(i % 2), z}, eng::kUp, 0.07f, 0.025f, 8,
                   i % 2 ? kGold : kGoldDeep);
    }
    k.Ball({0, kHeight - 0.02f, 0}, {0.34f, 0.08f, 0.22f}, kGoldDeep, 3, 8);
}

/// The lid, from its hinge at the origin (the body's top back edge) forward over the body: a rounded top in five
/// facets with gold bands over it.
void ChestLid(eng::Mesh& m) {
    SolidKit k{m};
    constexpr int kFacets = 6;
    std::vector<Vec2> outline;  // (z, y), from the back edge over the top to the front edge
    for (int i = 0; i <= kFacets; ++i) {
        float a = float(M_PI) * float(i) / float(kFacets);
        outline.emplace_back(kDepth / 2 - std::cos(a) * kDepth / 2, std::sin(a) * 0.2f);
    }
    k.Profile(outline, kWidth / 2, kChestWood);
    for (float x : {-0.24f, 0.24f, -(kWidth / 2 - 0.02f), kWidth / 2 - 0.02f}) {
        std::vector<Vec2> band;
        for (const Vec2& p : outline)
            band.push_back({p.x, p.y + 0.012f});
        k.Profile(band, 0.032f, x == 0.24f || x == -0.24f ? kGoldDeep : kGold, 0, x);
    }
    k.Box({0, 0.02f, kDepth + 0.02f}, {0.14f, 0.08f, 0.03f}, kGold);
}

/// A flat glowing ring on the ground round the chest, 1 m across before scaling.
void ChestRing(eng::Mesh& m) {
    SolidKit k{m};
    constexpr int kSegments = 32;
    const float step = 2 * float(M_PI) / kSegments;
    for (int ring = 0; ring < 2; ++ring) {
        const float radius = ring == 0 ? 1.0f : 0.78f;
        const float thick = ring == 0 ? 0.09f : 0.05f;
        const float length = 2 * radius * std::sin(step / 2) + thick * 0.5f;
        for (int i = 0; i < kSegments; ++i) {
            float a = step * (float(i) + 0.5f);
            k.Box({radius * std::cos(a), 0.02f, radius * std::sin(a)}, {length, 0.02f, thick},
                  ring == 0 ? kGold : kGoldDeep, eng::AngleAxis(-glm::degrees(a) - 90, eng::kUp));
        }
    }
}

/// A small stack of gold coins with one standing on its edge beside it, for cash that falls in the street.
void CashCoins(eng::Mesh& m) {
    SolidKit k{m};
    for (int i = 0; i < 4; ++i)
        k.Cylinder({0.02f * float(i % 2), 0.015f + 0.03f * float(i), -0.04f}, eng::kUp, 0.1f, 0.026f, 10,
                   i % 2 ? kGoldDeep : kGold);
    k.Cylinder({0.04f, 0.12f, 0.1f}, eng::kForward, 0.12f, 0.03f, 12, kGold);
    k.Cylinder({0.04f, 0.12f, 0.117f}, eng::kForward, 0.07f, 0.006f, 12, kGoldDeep);
}

ModelRegistration models[] = {
    {"props/cash_coins", CashCoins},
    {"props/treasure_chest", ChestBody},
    {"props/treasure_lid", ChestLid},
    {"props/treasure_ring", ChestRing},
};

}  // namespace
}  // namespace art::models
