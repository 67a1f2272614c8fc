/*
 * Turns key and touch-button state into attack events and state flags, frame by frame. OnStart
 * takes the charge time and the counter rule from MeleeCombatSettings. OnUpdate then runs the
 * attack, heavy and special inputs through Track, each with its own down flag and hold timer, and
 * requests leave through OnAttackPressed. Block and CombatMode are plain fields, rewritten on each
 * update in which time moves.
 */
#include "melee/player/melee_combat_input_manager.h"

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "melee/melee_fighter/melee_combat_settings.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<MeleeCombatInputManager> registration("MeleeCombatInputManager");
/// Before the player hub, as the other input readers run.
constexpr int kOrder = -30;

bool IsMouseButton(eng::Key key) {
    return key == eng::Key::Mouse0 || key == eng::Key::Mouse1 || key == eng::Key::Mouse2;
}

/// A mouse press that went to the UI is no attack.
bool KeyDown(const eng::Input& input, eng::Key key) {
    return input.GetKeyDown(key) && !(IsMouseButton(key) && input.pointerConsumed());
}
}  // namespace

MeleeCombatInputManager::MeleeCombatInputManager() {
    SetOrder(kOrder);
}

void MeleeCombatInputManager::Describe(eng::Fields& f) {
    f("attackKey", attackKey);
    f("blockKey", blockKey);
    f("combatModeKey", combatModeKey);
    f("heavyAttackKey", heavyAttackKey);
    f("specialAttackKey", specialAttackKey);
    f("counterKey", counterKey);
    f("attackButton", attackButton);
    f("blockButton", blockButton);
    f("combatModeButton", combatModeButton);
    f("counterButton", counterButton);
    f("heavyAttackButton", heavyAttackButton);
    f("specialAttackButton", specialAttackButton);
    f("Block", Block);
    f("CombatMode", CombatMode);
    f("AttackHoldTime", AttackHoldTime, {.unit = "s"});
    f("chargeTime", chargeTime, {.unit = "s"});
}

void MeleeCombatInputManager::OnStart() {
    // Replaces whatever chargeTime was loaded through Describe, so the settings decide the value
    // Track compares against.
    chargeTime = MeleeCombatSettings::HoldTimeForChargedAttacksNow();
    useAttackInputForCounter = MeleeCombatSettings::SameInputForAttackAndCounterNow();
}

bool MeleeCombatInputManager::IsButtonDown(const std::string& button) const {
    return !button.empty() && world().input().GetButtonDown(button);
}

bool MeleeCombatInputManager::IsButtonUp(const std::string& button) const {
    return !button.empty() && world().input().GetButtonUp(button);
}

void MeleeCombatInputManager::Track(eng::Key key, const std::string& button, bool& down, float& holdTime, bool heavy,
                                    bool counter, bool special) {
    const eng::Input& input = world().input();
    if (KeyDown(input, key) || IsButtonDown(button))
        down = true;
    else if (!down)
        return;
    // With a charge time of 0.5 s, a release at 0.2 s raises an uncharged request carrying 0.2.
    // Reaching 0.5 s raises a charged one with the key still held. Clearing the down flag then
    // makes the later release raise nothing, because Track returns early until a new press.
    if (holdTime >= chargeTime || input.GetKeyUp(key) || IsButtonUp(button)) {
        OnAttackPressed.Raise(holdTime, heavy, counter, holdTime >= chargeTime, special);
        down = false;
        holdTime = 0;
    }
    // Counted on the reporting frame too, so a later hold starts one frame in.
    holdTime += world().time().deltaTime;
}

void MeleeCombatInputManager::OnUpdate() {
    // With time stopped, no press is read, no hold grows, and Block and CombatMode keep their last
    // values.
    if (world().time().deltaTime == 0) return;
    Track(attackKey, attackButton, attackDown, AttackHoldTime, false, useAttackInputForCounter, false);
    Track(heavyAttackKey, heavyAttackButton, heavyAttackDown, HeavyAttackHoldTime, true, false, false);
    Track(specialAttackKey, specialAttackButton, specialAttackDown, SpecialAttackHoldTime, false, false, true);
    const eng::Input& input = world().input();
    // A separate counter input is read only when the attack input does not already carry the
    // counter flag. It goes out on the press itself, so its hold time is 0 and it cannot be
    // charged.
    if (!useAttackInputForCounter && (KeyDown(input, counterKey) || IsButtonDown(counterButton)))
        OnAttackPressed.Raise(0, false, true, false, false);
    Block = input.GetKey(blockKey) || (!blockButton.empty() && input.GetButton(blockButton));
    CombatMode = KeyDown(input, combatModeKey) || IsButtonDown(combatModeButton);
}

}  // namespace QM_CombatSystem
