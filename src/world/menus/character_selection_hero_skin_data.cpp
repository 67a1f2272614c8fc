/*
 * Describes one skin's fields, giving 0 as the minimum for its index, price and video count.
 */
#include "world/menus/character_selection_hero_skin_data.h"

#include "engine/data/fields.h"

void CharacterSelectionHeroSkinData::Describe(eng::Fields& f) {
    f("SkinIndex", SkinIndex, {.min = 0});
    f("CharacterSprite", CharacterSprite);
    f("SkinPrice", SkinPrice, {.min = 0});
    f("VideoCount", VideoCount, {.min = 0});
    f("IntroAnim", IntroAnim);
    f("AnimStartPosOffset", AnimStartPosOffset, {.unit = "m"});
}
