// Road cars and the bus: a painted lower body from a side profile, a roof slab and pillars in paint, bumpers; the
// glass cabin narrowing to the roof, lamps (so that they glow at night) and wheels are meshes of their own, the
// glass so that it can be seen through to whoever sits inside. Origin on the ground between the axles, +z forward.

#include <array>
#include <cmath>

#include "art/mesh/solid_kit.h"
#include "art/models/model_library.h"
#include "art/models/model_palette.h"

namespace art::models {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

struct CarShape {
    float halfWidth;
    float front, rear;          ///< z of the bumpers' faces.
    std::array<Vec2, 8> body;   ///< (z, y) round the lower body.
    std::array<Vec2, 4> cabin;  ///< (z, y): rear foot, front foot, front top, rear top.
    float cabinInset;           ///< How much narrower the roof is than the body on each side.
    float lampY;                ///< Height of the lamps' middle.
    float frontLampZ, rearLampZ;
    Color paint, stripe;
    bool spoiler, stripeOn;
};

// A compact hatch: short bonnet, tall cabin, upright tail.
constexpr CarShape kHatch{0.84f,
                          1.85f,
                          -1.8f,
                          {{{-1.8f, 0.28f},
                            {1.8f, 0.28f},
                            {1.88f, 0.5f},
                            {1.75f, 0.78f},
                            {0.9f, 0.92f},
                            {-1.7f, 0.98f},
                            {-1.85f, 0.85f},
                            {-1.86f, 0.42f}}},
                          {{{-1.72f, 0.96f}, {0.85f, 0.9f}, {0.05f, 1.5f}, {-1.6f, 1.52f}}},
                          0.12f,
                          0.7f,
                          1.82f,
                          -1.84f,
                          {1, 0.78f, 0.16f, 1},
                          {},
                          false,
                          false};
// A four-door saloon: long bonnet and boot.
constexpr CarShape kSedan{0.9f,
                          2.3f,
                          -2.25f,
                          {{{-2.2f, 0.3f},
                            {2.2f, 0.3f},
                            {2.3f, 0.52f},
                            {2.2f, 0.78f},
                            {1.1f, 0.92f},
                            {-1.8f, 0.98f},
                            {-2.25f, 0.92f},
                            {-2.28f, 0.45f}}},
                          {{{-1.45f, 0.96f}, {1.05f, 0.91f}, {0.2f, 1.44f}, {-1.0f, 1.46f}}},
                          0.13f,
                          0.72f,
                          2.26f,
                          -2.26f,
                          {0.2f, 0.46f, 0.86f, 1},
                          {},
                          false,
                          false};
// A low, wide coupe with a rear wing.
constexpr CarShape kSports{0.95f,
                           2.2f,
                           -2.15f,
                           {{{-2.1f, 0.22f},
                             {2.1f, 0.22f},
                             {2.22f, 0.38f},
                             {2.05f, 0.6f},
                             {0.8f, 0.78f},
                             {-1.6f, 0.86f},
                             {-2.15f, 0.8f},
                             {-2.17f, 0.36f}}},
                           {{{-1.5f, 0.84f}, {0.9f, 0.76f}, {-0.05f, 1.18f}, {-0.9f, 1.2f}}},
                           0.2f,
                           0.55f,
                           2.16f,
                           -2.16f,
                           {0.9f, 0.16f, 0.14f, 1},
                           {1, 1, 1, 1},
                           true,
                           true};
/// The saloon's shape in other colours.
constexpr CarShape Repainted(CarShape shape, Color paint, Color stripe, bool stripeOn) {
    shape.paint = paint;
    shape.stripe = stripe;
    shape.stripeOn = stripeOn;
    return shape;
}
// The police saloon: the saloon's proportions, in navy with white doors and a light bar.
constexpr CarShape kPolice = Repainted(kSedan, {0.1f, 0.15f, 0.32f, 1}, {0.96f, 0.97f, 1, 1}, true);
// A city bus: a tall box with rounded ends and a band of windows.
constexpr CarShape kBus{1.25f,
                        5.3f,
                        -5.3f,
                        {{{-5.2f, 0.35f},
                          {5.2f, 0.35f},
                          {5.3f, 0.55f},
                          {5.32f, 1.1f},
                          {5.3f, 1.15f},
                          {-5.3f, 1.15f},
                          {-5.32f, 1.1f},
                          {-5.3f, 0.55f}}},
                        {{{-5.28f, 1.12f}, {5.3f, 1.12f}, {5.22f, 2.72f}, {-5.24f, 2.72f}}},
                        0.04f,
                        0.7f,
                        5.3f,
                        -5.3f,
                        {0.98f, 0.52f, 0.14f, 1},
                        {0.97f, 0.96f, 0.92f, 1},
                        false,
                        true};

/// A slim bar in paint along a window's edge, from `a` to `b` (both (z, y)), at `x`.
void Pillar(SolidKit& k, Vec2 a, Vec2 b, float x, Color color) {
    Vec2 d = b - a;
    float length = glm::length(d);
    float angle = glm::degrees(std::atan2(-d.y, d.x));
    Vec2 mid = (a + b) * 0.5f;
    k.Box({x, mid.y, mid.x}, {0.07f, 0.07f, length}, color, eng::AngleAxis(angle, eng::kRight));
}

template <const CarShape& S>
void Body(eng::Mesh& m) {
    SolidKit k{m};
    k.Profile(S.body, S.halfWidth, S.paint, 0.04f);
    const auto& c = S.cabin;
    float roofHalf = S.halfWidth - 0.04f - S.cabinInset + 0.02f;
    // The roof: a thin slab over the cabin's top edge.
    k.Box({0, c[2].y + 0.03f, (c[2].x + c[3].x) * 0.5f}, {roofHalf * 2, 0.07f, c[2].x - c[3].x + 0.08f}, S.paint);
    bool bus = S.front - S.rear > 8;
    if (bus) {
        // Pillars between the windows, and a white roof band.
        for (float z = -4.2f; z <= 4.3f; z += 1.4f)
            k.Box({0, 1.9f, z}, {S.halfWidth * 2 - 0.05f, 1.6f, 0.16f}, S.stripe);
        k.Box({0, 2.55f, 0}, {S.halfWidth * 2 - 0.06f, 0.32f, 10.5f}, S.stripe);
        k.Box({0, 1.96f, 5.27f}, {S.halfWidth * 2 - 0.4f, 0.12f, 0.06f}, kTrim);
        k.Box({0, 2.52f, 5.24f}, {1.6f, 0.24f, 0.06f}, {0.2f, 0.9f, 0.5f, 1});    // route board
        k.Box({-S.halfWidth - 0.02f, 0.75f, 3.8f}, {0.04f, 0.04f, 0.9f}, kTrim);  // door seams
        k.Box({-S.halfWidth - 0.02f, 0.75f, -0.6f}, {0.04f, 0.04f, 0.9f}, kTrim);
    } else {
        // Pillars in paint along the windscreen, between the doors and along the rear window, so that the glass
        // reads as windows.
        float bz = (c[2].x + c[3].x) * 0.5f;
        float pillarHalf = S.halfWidth - 0.04f - S.cabinInset * 0.5f;
        float midY = (c[0].y + c[3].y) * 0.5f;
        float height = c[3].y - c[0].y;
        k.Box({0, midY, bz}, {pillarHalf * 2 + 0.02f, height, 0.1f}, S.paint);
        for (float side : {-1.f, 1.f}) {
            Pillar(k, c[1], c[2], side * (pillarHalf + 0.005f), S.paint);
            Pillar(k, c[0], c[3], side * (pillarHalf + 0.005f), S.paint);
            k.Box({side * (S.halfWidth - 0.02f), c[0].y + 0.015f, (c[0].x + c[1].x) * 0.5f},
                  {0.03f, 0.04f, c[1].x - c[0].x}, kTrim);
            // Mirrors on short arms.
            k.Box({side * (S.halfWidth + 0.06f), c[1].y + 0.08f, c[1].x - 0.2f}, {0.14f, 0.1f, 0.08f}, S.paint);
        }
    }
    if (S.stripeOn && !bus)
        k.Box({0, 0.66f, c[0].x * 0.35f + c[1].x * 0.4f}, {S.halfWidth * 2 + 0.02f, 0.22f, 2.0f}, S.stripe);
    if (S.stripeOn && bus) k.Box({0, 0.62f, 0}, {S.halfWidth * 2 + 0.02f, 0.14f, 10.5f}, S.stripe);
    // Bumpers, grille and plates.
    k.Box({0, S.body[0].y + 0.1f, S.front - 0.02f}, {S.halfWidth * 2 + 0.04f, 0.16f, 0.16f}, kTrim);
    k.Box({0, S.body[0].y + 0.1f, S.rear + 0.02f}, {S.halfWidth * 2 + 0.04f, 0.16f, 0.16f}, kTrim);
    k.Box({0, S.lampY - 0.02f, S.front + 0.01f}, {S.halfWidth * 0.9f, 0.14f, 0.05f}, kTrim);
    k.Box({0, S.lampY - 0.18f, S.rear - 0.01f}, {0.5f, 0.12f, 0.04f}, {0.95f, 0.95f, 0.9f, 1});
    // A sill in shadow between the wheels gives the body a lift off the ground.
    k.Box({0, S.body[0].y + 0.04f, (S.front + S.rear) * 0.5f},
          {S.halfWidth * 2 - 0.1f, 0.1f, (S.front - S.rear) * 0.6f}, kTrim);
    if (S.spoiler) {
        k.Box({0, S.body[5].y + 0.22f, S.rear + 0.2f}, {S.halfWidth * 1.8f, 0.05f, 0.32f}, kTrim);
        for (float side : {-0.6f, 0.6f})
            k.Box({side, S.body[5].y + 0.1f, S.rear + 0.22f}, {0.06f, 0.22f, 0.12f}, kTrim);
    }
}

template <const CarShape& S>
void Glass(eng::Mesh& m) {
    SolidKit k{m};
    k.Profile(S.cabin, S.halfWidth - 0.04f, kGlass, S.cabinInset);
}

template <const CarShape& S>
void Lamps(eng::Mesh& m) {
    SolidKit k{m};
    float x = S.halfWidth - 0.22f;
    for (float side : {-1.f, 1.f}) {
        k.Box({side * x, S.lampY, S.frontLampZ}, {0.34f, 0.12f, 0.08f}, kHeadLamp);
        k.Box({side * x, S.lampY + 0.06f, S.rearLampZ}, {0.32f, 0.14f, 0.08f}, kTailLamp);
    }
}

/// Front and rear blinkers of one side, so each side can flash alone.
template <const CarShape& S, int Side>
void Blinkers(eng::Mesh& m) {
    SolidKit k{m};
    float x = float(Side) * (S.halfWidth - 0.04f);
    k.Box({x, S.lampY, S.frontLampZ - 0.02f}, {0.1f, 0.1f, 0.1f}, kBlinker);
    k.Box({x, S.lampY + 0.06f, S.rearLampZ + 0.02f}, {0.1f, 0.1f, 0.1f}, kBlinker);
}

void PoliceBeacons(eng::Mesh& m) {
    SolidKit k{m};
    float y = kPolice.cabin[3].y + 0.14f;
    k.Box({-0.3f, y, -0.4f}, {0.5f, 0.12f, 0.22f}, {1, 0.15f, 0.12f, 1});
    k.Box({0.3f, y, -0.4f}, {0.5f, 0.12f, 0.22f}, {0.15f, 0.35f, 1, 1});
    k.Box({0, y - 0.05f, -0.4f}, {0.16f, 0.1f, 0.24f}, kTrim);
}

/// A wheel round its own centre, its axle along x: tyre, hub and two spokes that show it turning.
template <int RadiusCm, int WidthCm>
void Wheel(eng::Mesh& m) {
    SolidKit k{m};
    float r = float(RadiusCm) / 100, w = float(WidthCm) / 100;
    k.Cylinder({0, 0, 0}, eng::kRight, r, w, 14, kTyre);
    k.Cylinder({0, 0, 0}, eng::kRight, r * 0.62f, w + 0.02f, 10, kHub);
    for (float turn : {0.f, 90.f})
        k.Box({0, 0, 0}, {w + 0.04f, r * 1.1f, r * 0.16f}, kTrim, eng::AngleAxis(turn, eng::kRight));
}

ModelRegistration models[] = {
    {"hatch/body", Body<kHatch>},
    {"hatch/glass", Glass<kHatch>},
    {"hatch/lamps", Lamps<kHatch>},
    {"hatch/blinker_left", Blinkers<kHatch, -1>},
    {"hatch/blinker_right", Blinkers<kHatch, 1>},
    {"sedan/body", Body<kSedan>},
    {"sedan/glass", Glass<kSedan>},
    {"sedan/lamps", Lamps<kSedan>},
    {"sedan/blinker_left", Blinkers<kSedan, -1>},
    {"sedan/blinker_right", Blinkers<kSedan, 1>},
    {"sports/body", Body<kSports>},
    {"sports/glass", Glass<kSports>},
    {"sports/lamps", Lamps<kSports>},
    {"sports/blinker_left", Blinkers<kSports, -1>},
    {"sports/blinker_right", Blinkers<kSports, 1>},
    {"police/body", Body<kPolice>},
    {"police/glass", Glass<kPolice>},
    {"police/lamps", Lamps<kPolice>},
    {"police/blinker_left", Blinkers<kPolice, -1>},
    {"police/blinker_right", Blinkers<kPolice, 1>},
    {"police/beacons", PoliceBeacons},
    {"bus/body", Body<kBus>},
    {"bus/glass", Glass<kBus>},
    {"bus/lamps", Lamps<kBus>},
    {"bus/blinker_left", Blinkers<kBus, -1>},
    {"bus/blinker_right", Blinkers<kBus, 1>},
    {"wheels/small", Wheel<30, 20>},
    {"wheels/medium", Wheel<33, 22>},
    {"wheels/sport", Wheel<34, 28>},
    {"wheels/bus", Wheel<50, 30>},
};

}  // namespace
}  // namespace art::models
