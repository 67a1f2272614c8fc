/*
 * Defines opaque colour constants for generators to pass to their shape calls; being inline, each
 * is a single object across the files that include it.
 */
#pragma once
// Colours shared by the model generators: clean, saturated paints, dark glass, warm lamps.

#include "engine/math/math.h"

namespace art::models {

using eng::Color;

// Alpha is 1 here too: the see-through look belongs to ModelPart's Glass finish, whose material
// has alpha 0.45.
inline constexpr Color kGlass{0.1f, 0.15f, 0.22f, 1};
inline constexpr Color kTyre{0.12f, 0.12f, 0.14f, 1};
inline constexpr Color kHub{0.78f, 0.8f, 0.84f, 1};
inline constexpr Color kTrim{0.2f, 0.21f, 0.24f, 1};
inline constexpr Color kChrome{0.86f, 0.88f, 0.92f, 1};
inline constexpr Color kHeadLamp{1, 0.96f, 0.82f, 1};
inline constexpr Color kTailLamp{0.95f, 0.12f, 0.1f, 1};
inline constexpr Color kBlinker{1, 0.62f, 0.08f, 1};
inline constexpr Color kGunMetal{0.22f, 0.23f, 0.26f, 1};
inline constexpr Color kSteel{0.62f, 0.64f, 0.68f, 1};
inline constexpr Color kWood{0.62f, 0.4f, 0.22f, 1};
inline constexpr Color kOlive{0.4f, 0.46f, 0.26f, 1};
inline constexpr Color kHazard{0.98f, 0.8f, 0.12f, 1};

}  // namespace art::models
