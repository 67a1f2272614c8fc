/*
 * Compile-time colours kept in four-part constants, the fourth part being 1 throughout. Single
 * names serve surfaces that look the same everywhere, while the arrays give a set to pick from by
 * index. Callers may darken a base colour with Shade instead of adding a near duplicate here, as
 * the airfield does with kGrass and kConcrete. The constants are inline, so all source files that
 * include the header share one definition.
 */
#pragma once
// The city's colours: bright walls, warm roofs, clean greys for streets.

#include "engine/math/math.h"

namespace art::palette {

using eng::Color;

inline constexpr Color kAsphalt{0.27f, 0.29f, 0.33f, 1};
inline constexpr Color kPaving{0.74f, 0.73f, 0.7f, 1};
inline constexpr Color kKerb{0.86f, 0.86f, 0.84f, 1};
inline constexpr Color kQuay{0.62f, 0.6f, 0.57f, 1};
inline constexpr Color kQuayWall{0.5f, 0.48f, 0.46f, 1};
inline constexpr Color kGrass{0.42f, 0.72f, 0.32f, 1};
inline constexpr Color kSand{0.88f, 0.77f, 0.55f, 1};
inline constexpr Color kConcrete{0.7f, 0.7f, 0.68f, 1};
inline constexpr Color kRoof{0.55f, 0.55f, 0.58f, 1};
inline constexpr Color kTrim{0.95f, 0.94f, 0.9f, 1};
inline constexpr Color kDarkTrim{0.3f, 0.3f, 0.34f, 1};
inline constexpr Color kRail{0.92f, 0.92f, 0.95f, 1};
inline constexpr Color kWater{0.12f, 0.45f, 0.62f, 1};
inline constexpr Color kRunway{0.32f, 0.33f, 0.36f, 1};
inline constexpr Color kYellowPaint{0.98f, 0.8f, 0.15f, 1};

/// Facade colours; neighbours never share one.
inline constexpr Color kWalls[] = {
    {0.93f, 0.55f, 0.42f, 1}, {0.98f, 0.82f, 0.5f, 1},  {0.55f, 0.75f, 0.9f, 1},  {0.7f, 0.86f, 0.66f, 1},
    {0.95f, 0.7f, 0.75f, 1},  {0.82f, 0.72f, 0.95f, 1}, {0.96f, 0.93f, 0.84f, 1}, {0.6f, 0.85f, 0.85f, 1},
    {0.85f, 0.62f, 0.48f, 1}, {0.75f, 0.8f, 0.88f, 1},
};
/// Tower colours: cooler, glassier.
inline constexpr Color kTowers[] = {
    {0.62f, 0.74f, 0.86f, 1}, {0.85f, 0.86f, 0.9f, 1}, {0.52f, 0.66f, 0.72f, 1}, {0.88f, 0.8f, 0.66f, 1},
    {0.7f, 0.72f, 0.82f, 1},  {0.78f, 0.9f, 0.88f, 1}, {0.92f, 0.74f, 0.62f, 1},
};
inline constexpr Color kAwnings[] = {
    {0.9f, 0.25f, 0.25f, 1},  {0.2f, 0.55f, 0.85f, 1}, {0.2f, 0.7f, 0.45f, 1},
    {0.95f, 0.65f, 0.15f, 1}, {0.6f, 0.3f, 0.75f, 1},
};
// The docks pick from this array in two ways: containers use std::size, but barrels use a fixed k
// % 5. Shortening the array below five entries would make the barrels read past its end.
inline constexpr Color kContainers[] = {
    {0.85f, 0.3f, 0.2f, 1}, {0.2f, 0.45f, 0.8f, 1},  {0.25f, 0.65f, 0.4f, 1},
    {0.95f, 0.7f, 0.2f, 1}, {0.55f, 0.55f, 0.6f, 1},
};

}  // namespace art::palette
