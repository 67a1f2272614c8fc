#pragma once
// A mannequin of the hero in a skin he may try on. Each time the prop is switched on it shows one of its figures
// at random; the hero it is made for, standing at it, is offered a video after which he wears that skin until he
// leaves the city.

#include <vector>

#include "common/economy/player_type.h"
#include "engine/scene/component.h"
#include "world/props/env_skin_props_data.h"

namespace eng {
class Collider;
}

namespace OpenWorldZorv {

class EnvPlayerSkinProp : public eng::Component {
public:
    PlayerType heroCharacter = PlayerType::Gangster;  ///< Other heroes are ignored.
    std::vector<EnvSkinPropsData> SkinPropsData;
    int CurrentSkinIndex = 0;  ///< Skin index of the figure shown.

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    /// Hides every figure and shows one drawn at random.
    void RandomSkinOn();

private:
    /// The hero's object when the collider belongs to the hero this prop is for, else nullptr.
    eng::Object* HeroOf(eng::Collider& other) const;
};

}  // namespace OpenWorldZorv
