#pragma once
// A pickup floating in the air for the helicopter to fly through: a fuel can refills the tank; every kind is used
// up on the touch.

#include <cstdint>

#include "engine/data/enum_names.h"
#include "engine/scene/component.h"

namespace eng {
class SoundClip;
}

namespace Skarn {

enum class CollactableType : int32_t { Gasoline = 0, AmmoMachinegun = 1, AmmoMissile = 2 };
constexpr auto EnumNames(CollactableType) {
    return eng::NameList("Gasoline", "AmmoMachinegun", "AmmoMissile");
}

class CollactableScript : public eng::Component {
public:
    static constexpr const char* kCollectorTag = "Helicopter";

    CollactableType collactableType = CollactableType::Gasoline;
    int Amount = 0;
    eng::SoundClip* audioClip = nullptr;  ///< Played on pickup.

    void Describe(eng::Fields& f) override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    bool taken_ = false;
};

}  // namespace Skarn
