#pragma once
// A character system: one way of moving or acting (ground locomotion, parkour, climbing, swinging, fighting,
// shooting, ...). The player hub on the same object decides every step which system runs; a system owns the
// character while IsInFocus is set, and takes and returns control through the character interface.

#include <typeindex>
#include <vector>

#include "core/player/system_state.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace eng {
class Animator;
}

namespace QM_Core {

class SystemBase : public eng::Component {
public:
    bool IsInFocus = false;  ///< The system owns the character.

    eng::Event<> OnStateEntered;  ///< The player's state became this system's state.
    eng::Event<> OnStateExited;   ///< The player's state stopped being this system's state.

    void Describe(eng::Fields& f) override;

    // Called by the player hub, never by the engine.
    virtual void HandleAwake() {}
    virtual void HandleStart() {}
    virtual void HandleFixedUpdate() {}
    virtual void HandleUpdate() {}
    /// Applies the animator's root motion: the position delta unless it is negligible, the rotation delta always.
    virtual void HandleOnAnimatorMove(eng::Animator& animator);

    /// Orders Register and FindSystems only; the dispatch follows the hub's list.
    virtual float Priority() const { return priority_; }
    virtual void SetPriority(float value) { priority_ = value; }
    virtual SystemState State() const { return state_; }
    virtual SubSystemState SubState() const { return subState_; }
    /// The system's own action is running (a swing, a vault, a grapple); the hero's speed guard stands aside.
    virtual bool InAction() const { return false; }

    virtual void EnterSystem() {}
    /// The system has lost control of the character.
    virtual void ExitSystem() {}
    /// The hero was reset (teleport, respawn): drop whatever the system was doing.
    virtual void OnResetFighter() {}

    void FocusScript() { IsInFocus = true; }
    void UnFocusScript() { IsInFocus = false; }

    /// Below this squared length (m²) a root-motion step moves nothing.
    static constexpr float kMinRootMotionSqr = 1e-10f;

private:
    float priority_ = 0;
    SystemState state_ = SystemState::Other;
    SubSystemState subState_ = SubSystemState::None;
};

/// A system bound to the types of item held in the hands; the hub runs it while such an item is equipped.
class EquippableSystemBase : public SystemBase {
public:
    /// The exact item types (classes derived from EquippableItem) this system serves.
    virtual std::vector<std::type_index> EquippableItems() const { return {}; }
};

}  // namespace QM_Core
