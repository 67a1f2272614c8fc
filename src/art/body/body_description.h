#pragma once
// What a person looks like, as content writes it: a build, the pieces they wear, and colours named from the
// palette. The body generator turns it into one skinned mesh for the humanoid skeleton.

#include <string>

#include "engine/data/enum_names.h"

namespace eng {
class Fields;
}

namespace art {

struct BodyBuild {
    float height = 1.8f;  ///< m, top of the head; the rig is scaled to it.
    float shoulders = 1;  ///< Width of the chest and shoulders, 1 average (0.8..1.3).
    float hips = 1;       ///< Width of the pelvis (0.8..1.3).
    float bulk = 1;       ///< Thickness of limbs and torso (0.8..1.5).
    float belly = 0;      ///< m the belly stands out (0..0.08).
    float head = 1;       ///< Size of the head (0.9..1.15).

    void Describe(eng::Fields& f);
};

enum class TopStyle : uint8_t { Bare, Tee, Tank, LongSleeve, Jacket, Suit };
constexpr auto EnumNames(TopStyle) {
    return eng::NameList("Bare", "Tee", "Tank", "LongSleeve", "Jacket", "Suit");
}
enum class LegStyle : uint8_t { Trousers, Shorts, Suit };
constexpr auto EnumNames(LegStyle) {
    return eng::NameList("Trousers", "Shorts", "Suit");
}
enum class ShoeStyle : uint8_t { Trainers, Boots, Shoes };
constexpr auto EnumNames(ShoeStyle) {
    return eng::NameList("Trainers", "Boots", "Shoes");
}
enum class FaceStyle : uint8_t { Plain, EyeMask, Hood, Visor };
constexpr auto EnumNames(FaceStyle) {
    return eng::NameList("Plain", "EyeMask", "Hood", "Visor");
}
enum class HairStyle : uint8_t { None, Short, Long, Spiky, Bun };
constexpr auto EnumNames(HairStyle) {
    return eng::NameList("None", "Short", "Long", "Spiky", "Bun");
}
enum class HatStyle : uint8_t { None, Cap, Beanie, Police, Helmet };
constexpr auto EnumNames(HatStyle) {
    return eng::NameList("None", "Cap", "Beanie", "Police", "Helmet");
}
enum class EmblemShape : uint8_t { None, Star, Bolt, Diamond, Ring, Chevron, Badge };
constexpr auto EnumNames(EmblemShape) {
    return eng::NameList("None", "Star", "Bolt", "Diamond", "Ring", "Chevron", "Badge");
}

/// Every colour is a name in the palette.
struct Outfit {
    std::string skin = "skinMid";
    TopStyle top = TopStyle::Tee;
    std::string topColor = "white";
    std::string trimColor;  ///< Jacket: the shirt under it; suit: the side panels; empty: none.
    LegStyle legs = LegStyle::Trousers;
    std::string legColor = "denim";
    std::string beltColor;  ///< Empty: no belt.
    ShoeStyle shoes = ShoeStyle::Trainers;
    std::string shoeColor = "white";
    std::string soleColor = "offWhite";
    std::string gloveColor;  ///< Empty: bare hands.
    FaceStyle face = FaceStyle::Plain;
    std::string maskColor = "black";
    HairStyle hair = HairStyle::Short;
    std::string hairColor = "hairBrown";
    HatStyle hat = HatStyle::None;
    std::string hatColor = "navy";
    std::string capeColor;  ///< Empty: no cape.
    EmblemShape emblem = EmblemShape::None;
    std::string emblemColor = "gold";

    void Describe(eng::Fields& f);
};

struct BodyDescription {
    BodyBuild build;
    Outfit outfit;

    void Describe(eng::Fields& f);
};

}  // namespace art
