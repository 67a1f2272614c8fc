#pragma once
// Key hints that follow what the hero is doing: a group of them fades out, or in, while the player's current
// system is one of a few states, so that hanging from a ledge shows the keys that act on the ledge and not those
// of the ground or the gun.

#include <vector>

#include "core/player/system_state.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_Core {

class PlayerController;

class SystemKeyHints final : public eng::Component {
public:
    eng::Ref<PlayerController> player;
    std::vector<SystemState> states;  ///< The states these hints are about.
    bool shownInStates = true;        ///< True: shown only in those states; false: hidden in them.

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;

    bool Shown() const;
};

}  // namespace QM_Core
