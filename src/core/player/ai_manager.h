#pragma once
// The bridge between a character that a navigation agent moves and an action system: it answers the system's
// questions about the host and, around each action, holds the agent's steering and puts away an item that must
// not be held meanwhile.

#include "core/player/i_ai_character.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Animator;
class NavAgent;
}  // namespace eng

namespace QM_ThirdPerson {
class EquippableItem;
class ItemEquipper;
}  // namespace QM_ThirdPerson

namespace QM_Core {

class Damagable;

class AIManager : public eng::Component, public QM_ThirdPerson::IAICharacter {
public:
    static constexpr float kGravity = -20;  ///< m/s² reported to action systems.

    eng::Ref<eng::NavAgent> navMeshAgent;
    eng::Ref<eng::Animator> animator;
    eng::Ref<QM_ThirdPerson::ItemEquipper> itemEquipper;
    QM_ThirdPerson::EquippableItem* currentEquippedItem = nullptr;  ///< Put away for the running action.
    eng::Ref<Damagable> damagable;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    float Gravity() const override { return kGravity; }
    eng::Animator* Animator() const override;
    void SetAnimator(eng::Animator* value) override;
    bool WaitToStartSystem() const override { return waitToStartSystem_; }
    void SetWaitToStartSystem(bool value) override { waitToStartSystem_ = value; }
    eng::NavAgent* NavigationAgent() const override;
    void SetNavigationAgent(eng::NavAgent* agent) override;
    bool UseRootMotion() const override { return useRootMotion_; }
    void SetUseRootMotion(bool value) override { useRootMotion_ = value; }
    /// The agent's desired velocity, m/s, whether or not it moves the body.
    eng::Vec3 MoveDir() const override;
    bool IsGrounded() const override { return false; }
    bool PreventParkourAction() const override { return false; }
    void OnStartAction(bool unEquip, bool stopMovement, bool itemBecomeUnUsable) override;
    void OnEndAction() override;
    bool IsBusy() const override { return isBusy_; }
    void SetIsBusy(bool value) override { isBusy_ = value; }

private:
    void StopMovingOnDeath();
    void ClearBusy();

    bool useRootMotion_ = false;
    bool isBusy_ = false;
    bool waitToStartSystem_ = false;
};

}  // namespace QM_Core
