// The food round's pieces: the pizza cart where it starts, the insulated bag the hero carries on his back, the
// glowing ring of a drop-off and the slice a customer holds. Origins on the ground (the cart), at the middle of the
// back panel (the bag) and at the crust (the slice); +z forward.

#include <cmath>

#include "art/mesh/solid_kit.h"
#include "art/models/model_library.h"
#include "art/models/model_palette.h"

namespace art::models {
namespace {

using eng::Color;
using eng::Vec3;

constexpr Color kCartRed{0.84f, 0.16f, 0.14f, 1};
constexpr Color kCartCream{0.98f, 0.93f, 0.8f, 1};
constexpr Color kAwningWhite{0.97f, 0.97f, 0.95f, 1};
constexpr Color kCrust{0.9f, 0.66f, 0.32f, 1};
constexpr Color kCheese{1, 0.84f, 0.3f, 1};
constexpr Color kPepperoni{0.74f, 0.16f, 0.1f, 1};
constexpr Color kBasil{0.22f, 0.56f, 0.24f, 1};
constexpr Color kBagRed{0.8f, 0.12f, 0.1f, 1};
constexpr Color kBagEdge{0.2f, 0.2f, 0.22f, 1};

/// A round pizza lying flat, radius r, centred on `centre`.
void Pie(SolidKit& k, Vec3 centre, float r) {
    k.Cylinder(centre + Vec3(0, -0.015f, 0), eng::kUp, r, 0.03f, 12, kCrust);
    k.Cylinder(centre + Vec3(0, 0.003f, 0), eng::kUp, r * 0.86f, 0.012f, 12, kCheese);
    const Vec3 slices[] = {
        {0.45f, 0, 0.1f}, {-0.3f, 0, 0.4f}, {-0.2f, 0, -0.45f}, {0.15f, 0, -0.1f}, {0.05f, 0, 0.55f}};
    for (Vec3 s : slices)
        k.Cylinder(centre + s * r + Vec3(0, 0.01f, 0), eng::kUp, r * 0.14f, 0.01f, 8, kPepperoni);
}

/// A street cart 2.2 m long: a red body on two wheels with a cream counter, pizzas on a tray and a stack of
/// boxes, a striped awning on two poles and a sign board with a pizza on top.
void PizzaCart(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0, 0.62f, 0}, {2.2f, 0.76f, 1.0f}, kCartRed);
    k.Box({0, 1.02f, 0}, {2.3f, 0.06f, 1.1f}, kCartCream);
    k.Box({0, 0.62f, 0.505f}, {2.0f, 0.12f, 0.02f}, kCartCream);  // the stripe along the front
    for (float x : {-0.7f, 0.7f}) {
        k.Cylinder({x, 0.3f, 0.56f}, eng::kForward, 0.3f, 0.08f, 12, kTyre);
        k.Cylinder({x, 0.3f, 0.61f}, eng::kForward, 0.12f, 0.02f, 8, kHub);
        k.Cylinder({x, 0.3f, -0.56f}, eng::kForward, 0.3f, 0.08f, 12, kTyre);
    }
    k.Box({1.25f, 0.9f, 0}, {0.3f, 0.04f, 0.5f}, kSteel);  // the push bar
    // On the counter: two pizzas on a warming tray, and a stack of boxes ready to go.
    k.Box({-0.4f, 1.08f, 0}, {1.1f, 0.06f, 0.7f}, kSteel);
    Pie(k, {-0.68f, 1.14f, 0.05f}, 0.24f);
    Pie(k, {-0.14f, 1.14f, -0.05f}, 0.24f);
    for (int i = 0; i < 4; ++i)
        k.Box({0.6f, 1.1f + 0.07f * float(i), 0.05f}, {0.42f, 0.06f, 0.42f}, i % 2 ? kCartCream : kAwningWhite,
              eng::AngleAxis(float(i * 7 - 10), eng::kUp));
    for (float x : {-1.0f, 1.0f})
        k.Cylinder({x, 1.6f, -0.45f}, eng::kUp, 0.03f, 1.2f, 6, kSteel);
    // The awning: red and white stripes, sloping to the front.
    for (int i = 0; i < 8; ++i) {
        const float x = -1.05f + 0.3f * float(i);
        k.Box({x, 2.22f, 0}, {0.3f, 0.05f, 1.3f}, i % 2 ? kAwningWhite : kCartRed, eng::AngleAxis(-12, eng::kRight));
    }
    // The sign: a board over the awning with a pizza on it.
    k.Box({0, 2.62f, -0.1f}, {1.2f, 0.44f, 0.06f}, kCartCream);
    k.Box({0, 2.62f, -0.06f}, {1.1f, 0.36f, 0.02f}, kCartRed);
    k.Cylinder({0, 2.62f, -0.03f}, eng::kForward, 0.15f, 0.03f, 12, kCrust);
    k.Cylinder({0, 2.62f, -0.01f}, eng::kForward, 0.12f, 0.02f, 12, kCheese);
}

/// The square insulated bag worn on the back, 0.44 m across, with two straps over the shoulders and a pizza on its
/// face.
void PizzaBag(eng::Mesh& m) {
    SolidKit k{m};
    k.Box({0, 0, -0.14f}, {0.44f, 0.44f, 0.24f}, kBagRed);
    k.Box({0, 0.225f, -0.14f}, {0.46f, 0.03f, 0.26f}, kBagEdge);
    k.Box({0, -0.225f, -0.14f}, {0.46f, 0.03f, 0.26f}, kBagEdge);
    for (float x : {-0.12f, 0.12f})
        k.Box({x, 0.1f, 0.02f}, {0.05f, 0.3f, 0.04f}, kBagEdge);
    k.Cylinder({0, 0, -0.265f}, eng::kForward, 0.13f, 0.012f, 12, kCrust);
    k.Cylinder({0, 0, -0.272f}, eng::kForward, 0.11f, 0.01f, 12, kCheese);
    for (Vec3 s : {Vec3(0.05f, 0.04f, 0), Vec3(-0.05f, 0.02f, 0), Vec3(0.01f, -0.06f, 0)})
        k.Cylinder(s + Vec3(0, 0, -0.278f), eng::kForward, 0.022f, 0.006f, 8, kPepperoni);
}

/// A drop-off on the ground: a ring 1.3 m across of short warm segments round a pizza-coloured disc.
void DropOffRing(eng::Mesh& m) {
    SolidKit k{m};
    constexpr int kSegments = 24;
    constexpr float kRadius = 1.3f;
    const float step = 2 * float(M_PI) / float(kSegments);
    for (int i = 0; i < kSegments; ++i) {
        const float a = step * (float(i) + 0.5f);
        k.Box({kRadius * std::cos(a), 0.04f, kRadius * std::sin(a)}, {2 * kRadius * std::sin(step / 2), 0.06f, 0.12f},
              {1, 0.45f, 0.2f, 1}, eng::AngleAxis(-glm::degrees(a) - 90, eng::kUp));
    }
    k.Cylinder({0, 0.02f, 0}, eng::kUp, 0.5f, 0.02f, 16, kCheese);
    k.Cylinder({0, 0.03f, 0}, eng::kUp, 0.42f, 0.01f, 16, {1, 0.62f, 0.22f, 1});
}

/// A slice of pizza held by the crust, pointing forward, 0.2 m long.
void PizzaSlice(eng::Mesh& m) {
    SolidKit k{m};
    const Vec3 crust[] = {{-0.06f, 0, 0}, {0.06f, 0, 0}, {0.06f, 0.018f, 0}, {-0.06f, 0.018f, 0}};
    const Vec3 tip[] = {{-0.004f, 0, 0.2f}, {0.004f, 0, 0.2f}, {0.004f, 0.01f, 0.2f}, {-0.004f, 0.01f, 0.2f}};
    k.Loft(crust, tip, kCheese);
    k.Cylinder({0, 0.012f, -0.005f}, eng::kRight, 0.016f, 0.13f, 6, kCrust);
    k.Cylinder({0.012f, 0.016f, 0.07f}, eng::kUp, 0.016f, 0.006f, 8, kPepperoni);
    k.Cylinder({-0.015f, 0.016f, 0.11f}, eng::kUp, 0.012f, 0.006f, 8, kPepperoni);
    k.Box({0.004f, 0.017f, 0.04f}, {0.02f, 0.004f, 0.012f}, kBasil);
}

ModelRegistration models[] = {
    {"missions/pizza_cart", PizzaCart},
    {"missions/pizza_bag", PizzaBag},
    {"missions/pizza_slice", PizzaSlice},
    {"missions/drop_off", DropOffRing},
};

}  // namespace
}  // namespace art::models
