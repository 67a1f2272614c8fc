#pragma once
// What the ranged states ask before they fire: whether a round from a gunman's eyes would reach his target.

namespace QM_CombatCore {
class CombatAIController;
class FighterCore;
}  // namespace QM_CombatCore

namespace QM_ShooterSystem {

/// m; the radius of the ball swept along the line of fire.
inline constexpr float kLineOfFireRadius = 0.08f;

/// True when nothing the brain's obstacle mask names lies between its sight origin and its target's aim point.
/// False without a target.
bool LineOfFireClear(const QM_CombatCore::CombatAIController& ai);

/// Whether the fighter crouches or stands in cover, as its animator says.
bool IsInCover(const QM_CombatCore::FighterCore& fighter);

}  // namespace QM_ShooterSystem
