#pragma once
// The trigger at a demonstration room's way out: the player walking through takes the room's enemies away, gets
// the default weapon back and opens the doors.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Collider;
}

namespace QM_CombatSystem {

class DoorController;

class DoorExitController : public eng::Component {
public:
    eng::Ref<DoorController> enterPoint;  ///< The room's way in.

    void Describe(eng::Fields& f) override;
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace QM_CombatSystem
