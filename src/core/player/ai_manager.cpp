/*
 * Lends a character driven by a navigation agent to an action system and takes it back afterwards.
 * Creation gathers the sibling components that the other methods use. OnStartAction then marks the
 * host busy, sets the agent's control of the body and may put the held item away; OnEndAction
 * undoes this and clears the busy mark a little later. The two share currentEquippedItem, so each
 * start needs its matching end.
 */
#include "core/player/ai_manager.h"

#include "core/damage/damagable.h"
#include "core/items/equippable_item.h"
#include "core/items/item_equipper.h"
#include "core/util/async_util.h"
#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/navigation/nav_agent.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<AIManager> registration("AIManager");
}

void AIManager::Describe(eng::Fields& f) {
    f("animator", animator);
    f("UseRootMotion", useRootMotion_);
    f("IsBusy", isBusy_);
    f("WaitToStartSystem", waitToStartSystem_);
}

void AIManager::OnCreate() {
    navMeshAgent.Reset(Get<eng::NavAgent>());
    // Links are crossed by the action system's own moves, not by the agent.
    if (navMeshAgent) navMeshAgent->crossesLinksAlone = false;
    // An animator that is already set wins over the object's own.
    if (!animator) animator.Reset(Get<eng::Animator>());
    itemEquipper.Reset(Get<QM_ThirdPerson::ItemEquipper>());
    damagable.Reset(Get<Damagable>());
    if (!damagable) eng::log::Error("[AIManager] {} has no Damagable", name());
}

void AIManager::OnStart() {
    if (damagable) damagable->OnDead.Add(this, &AIManager::StopMovingOnDeath);
}

// The event was given a pointer to this component, so the handler has to go before the component
// does.
void AIManager::OnDestroy() {
    if (damagable) damagable->OnDead.Remove(this, &AIManager::StopMovingOnDeath);
}

void AIManager::StopMovingOnDeath() {
    // Only movement is switched off; turnsBody keeps its value.
    if (navMeshAgent) navMeshAgent->movesBody = false;
}

eng::Animator* AIManager::Animator() const {
    return animator ? animator.Get() : Get<eng::Animator>();
}

void AIManager::SetAnimator(eng::Animator* value) {
    animator.Reset(value);
}

// Falls back to a fresh lookup when the kept reference is empty, so it also works before OnCreate.
eng::NavAgent* AIManager::NavigationAgent() const {
    return navMeshAgent ? navMeshAgent.Get() : Get<eng::NavAgent>();
}

void AIManager::SetNavigationAgent(eng::NavAgent* agent) {
    navMeshAgent.Reset(agent);
}

eng::Vec3 AIManager::MoveDir() const {
    const eng::NavAgent* agent = NavigationAgent();
    return agent ? agent->desiredVelocity() : eng::Vec3(0);
}

void AIManager::OnStartAction(bool unEquip, bool stopMovement, bool itemBecomeUnUsable) {
    if (eng::NavAgent* agent = NavigationAgent()) {
        // Assigned both ways: an action with stopMovement false hands movement and turning to the
        // agent, even if they were off.
        agent->movesBody = !stopMovement;
        agent->turnsBody = !stopMovement;
    }
    isBusy_ = true;
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    if (unEquip && equipper) {
        QM_ThirdPerson::EquippableItem* held = equipper->EquippedItem;
        if (held && held->unEquipDuringActions) {
            // Remembered so that OnEndAction can equip the same item again.
            currentEquippedItem = held;
            // Switching is opened just for this call, then locked so that the item stays away
            // while the action runs.
            equipper->PreventItemSwitching = false;
            equipper->UnEquipItem(false, false);
            equipper->PreventItemSwitching = true;
        } else if (held) {
            equipper->StopIdleAnimation();
        }
    } else if (itemBecomeUnUsable && equipper) {
        equipper->StopIdleAnimation();
    }
}

void AIManager::OnEndAction() {
    if (eng::NavAgent* agent = NavigationAgent()) {
        // The action may have moved the body without the agent, so the agent is placed where the
        // body now stands before it steers again.
        agent->Warp(transform().position());
        agent->movesBody = true;
        agent->turnsBody = true;
        if (agent->enabled()) agent->stopped = false;
    }
    if (eng::Animator* anim = Animator()) anim->SetBool("IsGrounded", true);
    if (QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get()) {
        if (equipper->IsCurrentItemUnusable) {
            equipper->ResumeIdleAnimation();
        } else if (currentEquippedItem) {
            // Lifts the lock that OnStartAction left, ahead of equipping.
            equipper->PreventItemSwitching = false;
            equipper->EquipItem(currentEquippedItem, false);
            currentEquippedItem = nullptr;
        }
    }
    // IsBusy still answers true when this method returns; the flag falls in a routine set to run
    // after one frame.
    StartRoutine(QM_ThirdPerson::AsyncUtil::RunAfterFrames(1, [this] { ClearBusy(); }));
}

void AIManager::ClearBusy() {
    isBusy_ = false;
}

}  // namespace QM_Core
