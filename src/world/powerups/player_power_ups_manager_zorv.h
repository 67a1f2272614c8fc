#pragma once
// Binds each power-up button of the HUD to its attack: a press that the rations grant starts the attack on the
// current hero.

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiButton;
}

class PlayerManager;
class PlayerPowerUpBase;

struct PowerUpsButtonData {
    eng::Ref<eng::UiButton> TargetBtn;
    eng::Ref<PlayerPowerUpBase> PowerUp;

    void Describe(eng::Fields& f);
};

class PlayerPowerUpsManagerZorv : public eng::Component {
public:
    std::vector<PowerUpsButtonData> BtnsData;
    eng::Ref<PlayerManager> _playerManager;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnDestroy() override;

    /// The press of the button of entry index.
    void OnPowerUpButton(size_t index);

private:
    std::vector<uint64_t> listeners_;  ///< The click handler of each entry, 0 for none.
};
