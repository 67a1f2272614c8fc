#pragma once
// What the skin screens know of one skin: its picture, what it costs and the pose the menu hero strikes in it.
// A skin whose price and video count are both 0 is free.

#include <string>

#include "engine/math/math.h"

namespace eng {
class Fields;
}

struct CharacterSelectionHeroSkinData {
    int SkinIndex = 0;                ///< Index in the hero's CharacterSkinChanger.skins.
    std::string CharacterSprite;      ///< PNG under content/ shown on the skin's button.
    int SkinPrice = 0;                ///< Cash.
    int VideoCount = 0;               ///< Reward videos that unlock it.
    std::string IntroAnim;            ///< Animator state played when the skin is previewed.
    eng::Vec3 AnimStartPosOffset{0};  ///< m; the model starts at the negative of this, in its parent.

    bool IsFree() const { return SkinPrice == 0 && VideoCount == 0; }
    void Describe(eng::Fields& f);
};
