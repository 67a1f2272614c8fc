// Loose props for streets, docks and fights, and the pick-ups. Origins on the ground, +z forward.

#include <cmath>

#include "art/mesh/solid_kit.h"
#include "art/models/model_library.h"
#include "art/models/model_palette.h"

namespace art::models {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

constexpr Color kHazardRed{0.86f, 0.14f, 0.12f, 1};
constexpr Color kHazardYellow{0.98f, 0.8f, 0.12f, 1};
constexpr Color kConeOrange{1, 0.45f, 0.08f, 1};
constexpr Color kWhite{0.97f, 0.97f, 0.96f, 1};
constexpr Color kBinGreen{0.18f, 0.5f, 0.32f, 1};
constexpr Color kCover{0.66f, 0.68f, 0.7f, 1};

/// A plain yard of pale paving with joints every 10 m, 200 by 120 m, for model line-ups.
void Yard(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0, -0.05f, 0}, {200, 0.1f, 120}, {0.74f, 0.75f, 0.72f, 1});
    for (float x = -90; x <= 90; x += 10)
        k.Box({x, 0.002f, 0}, {0.1f, 0.004f, 100}, {0.66f, 0.67f, 0.64f, 1});
}

/// A round turntable stage for showing one model, 12 m across, its top at ground height.
void Stage(eng::Mesh& m) {
    SolidKit k{m};
    k.Cylinder({0, -0.06f, 0}, eng::kUp, 6, 0.12f, 32, {0.58f, 0.62f, 0.68f, 1});
    k.Cylinder({0, -0.2f, 0}, eng::kUp, 6.3f, 0.2f, 32, {0.3f, 0.34f, 0.42f, 1});
}

/// An explosive drum: red with a yellow hazard band, ribs and a cap. 0.6 m across, 0.9 m high.
void ExplosiveBarrel(eng::Mesh& m) {
    SolidKit k{m};
    k.Cylinder({0, 0.45f, 0}, eng::kUp, 0.3f, 0.9f, 12, kHazardRed);
    k.Cylinder({0, 0.45f, 0}, eng::kUp, 0.305f, 0.2f, 12, kHazardYellow);
    for (float y : {0.15f, 0.75f})
        k.Cylinder({0, y, 0}, eng::kUp, 0.315f, 0.04f, 12, {0.6f, 0.08f, 0.07f, 1});
    k.Cylinder({0.12f, 0.91f, 0.05f}, eng::kUp, 0.05f, 0.04f, 6, kSteel);
    // The flame mark on the band, front and back.
    for (float side : {1.f, -1.f})
        k.Box({0, 0.45f, side * 0.3f}, {0.12f, 0.12f, 0.02f}, kGunMetal, eng::AngleAxis(45, eng::kForward));
}

/// A wooden crate, 1 m cube, with planks and cross braces.
void Crate(eng::Mesh& m) {
    SolidKit k{m};
    Color wood{0.74f, 0.52f, 0.3f, 1}, frame{0.55f, 0.36f, 0.2f, 1};
    k.Box({0, 0.5f, 0}, {0.96f, 0.96f, 0.96f}, wood);
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            k.Box({sx * 0.45f, 0.5f, sz * 0.45f}, {0.1f, 1, 0.1f}, frame);
    for (float y : {0.05f, 0.95f}) {
        for (float s : {-1.f, 1.f}) {
            k.Box({0, y, s * 0.45f}, {1, 0.1f, 0.1f}, frame);
            k.Box({s * 0.45f, y, 0}, {0.1f, 0.1f, 1}, frame);
        }
    }
    for (float s : {-1.f, 1.f}) {
        k.Box({0, 0.5f, s * 0.49f}, {1.15f, 0.09f, 0.03f}, frame, eng::AngleAxis(45, eng::kForward));
        k.Box({s * 0.49f, 0.5f, 0}, {0.03f, 0.09f, 1.15f}, frame, eng::AngleAxis(45, eng::kRight));
    }
}

/// A traffic cone with two reflective bands on a square foot. 0.75 m high.
void Cone(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0, 0.025f, 0}, {0.42f, 0.05f, 0.42f}, kConeOrange);
    k.Cylinder({0, 0.38f, 0}, eng::kUp, 0.17f, 0.66f, 10, kConeOrange, 0.03f);
    k.Cylinder({0, 0.3f, 0}, eng::kUp, 0.135f, 0.08f, 10, kWhite, 0.12f);
    k.Cylinder({0, 0.48f, 0}, eng::kUp, 0.095f, 0.07f, 10, kWhite, 0.08f);
}

/// A wheelie bin with a hinged lid and two wheels at the back. 1.05 m high.
void Bin(eng::Mesh& m) {
    SolidKit k{m};
    Vec3 low[4] = {{-0.26f, 0.06f, -0.3f}, {0.26f, 0.06f, -0.3f}, {0.26f, 0.06f, 0.26f}, {-0.26f, 0.06f, 0.26f}};
    Vec3 high[4] = {{-0.31f, 0.96f, -0.36f}, {0.31f, 0.96f, -0.36f}, {0.31f, 0.96f, 0.32f}, {-0.31f, 0.96f, 0.32f}};
    k.Loft(low, high, kBinGreen);
    k.Box({0, 1.0f, -0.01f}, {0.66f, 0.08f, 0.76f}, {0.14f, 0.4f, 0.26f, 1});
    k.Box({0, 0.98f, -0.4f}, {0.5f, 0.05f, 0.06f}, kTrim);
    for (float s : {-1.f, 1.f})
        k.Cylinder({s * 0.24f, 0.1f, -0.3f}, eng::kRight, 0.1f, 0.08f, 8, kTyre);
}

/// A concrete cover block, 3 m long along x, knee to waist high; the forward (+z) face is the sheltered side.
template <int HeightCm>
void CoverBlock(eng::Mesh& m) {
    SolidKit k{m};
    float h = float(HeightCm) / 100;
    Vec2 profile[6] = {{-0.35f, 0}, {0.35f, 0}, {0.35f, h * 0.2f}, {0.2f, h}, {-0.2f, h}, {-0.35f, h * 0.2f}};
    std::vector<Vec3> a, b;
    for (Vec2 p : profile) {
        a.emplace_back(-1.5f, p.y, p.x);
        b.emplace_back(1.5f, p.y, p.x);
    }
    k.Loft(a, b, kCover);
    // Hazard bands on both long faces, leaning with the face.
    float lean = glm::degrees(std::atan2(0.15f, h * 0.8f));
    for (float side : {-1.f, 1.f})
        for (float x : {-1.0f, 0.f, 1.0f})
            k.Box({x, h * 0.55f, side * (0.35f - 0.15f * 0.44f)}, {0.5f, 0.1f, 0.03f}, kHazardYellow,
                  eng::AngleAxis(side * lean, eng::kRight));
}

/// A wooden pallet, 1.2 by 0.8 m.
void Pallet(eng::Mesh& m) {
    SolidKit k{m};
    Color wood{0.8f, 0.62f, 0.4f, 1};
    for (float x : {-0.5f, 0.f, 0.5f})
        k.Box({x, 0.06f, 0}, {0.12f, 0.1f, 0.8f}, {0.66f, 0.48f, 0.3f, 1});
    for (float z = -0.34f; z <= 0.35f; z += 0.17f)
        k.Box({0, 0.13f, z}, {1.2f, 0.03f, 0.12f}, wood);
}

ModelRegistration models[] = {
    {"props/yard", Yard},
    {"props/stage", Stage},
    {"props/explosive_barrel", ExplosiveBarrel},
    {"props/crate", Crate},
    {"props/cone", Cone},
    {"props/bin", Bin},
    {"props/cover_low", CoverBlock<100>},
    {"props/cover_high", CoverBlock<200>},
    {"props/pallet", Pallet},
};

}  // namespace
}  // namespace art::models
