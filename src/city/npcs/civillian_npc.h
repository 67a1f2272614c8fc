#pragma once
// A walker of the city that can be hurt. While nothing happens to it, the pedestrian system walks it. Hurt by the
// player, it either runs away over the navigation mesh until he is far behind, or gives its place to an armed
// look-alike that fights whoever hit it; killed, it falls limp and drops cash. While it flees, fights or lies dead
// it is out of the pedestrian system, and it comes back healed once the player has gone far enough away.

#include <string>
#include <vector>

#include "core/damage/damagable.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace OpenWorldZorv {
class Sound;
}
namespace QM_CombatCore {
class FighterCore;
}
namespace Trov::PedestrianSystem {
class Pedestrian;
}
namespace eng {
class Animator;
class Collider;
class NavAgent;
class Ragdoll;
class RigidBody;
class Transform;
}  // namespace eng

namespace OpenWorldZorv {

class CivillianNPC : public QM_Core::Damagable {
public:
    static constexpr float kRestoreDistance = 50;  ///< m the player must be beyond before a civilian comes back.
    static constexpr float kHideAfterDeath = 10;   ///< s a body lies before it is hidden.
    static constexpr float kFlightRepath = 0.3f;   ///< s between flight destinations.

    float _fleeSpeed = 5;                ///< m/s on the navigation mesh while fleeing.
    float _fleeDistance = 15;            ///< m of each flight step, and the mesh search round its end.
    float _resetDistance = 100;          ///< m from the player at which the flight ends.
    float _distanceCheckInterval = 0.5;  ///< s between distance checks while fleeing.
    Sound* HitSound = nullptr;
    Sound* ScreamSound = nullptr;
    Sound* DeadSound = nullptr;
    std::string AiFighter;  ///< Template of the armed look-alike: a rig with a fighter's mind and no body.
    /// The civilian's visible body (its skinned renderer and look); a copy of it dresses the look-alike.
    eng::Ref<eng::Object> CivilianModel;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRootMotion() override;

    void DisableObject();
    void ResetAfterDeath();
    void SetPedestrianSystemActive(bool active);

    bool isFleeing() const { return _isFleeing; }
    bool isDead() const { return _isDead; }
    const std::vector<eng::RigidBody*>& ragdollBodies() const { return ragdollBodies_; }

private:
    void HandleHit(QM_CombatCore::FighterCore* attacker);
    void HandleDeath();
    void StartFlight();
    void EndFlight();
    void StopFlightRoutines();
    void SetRagdoll(bool on);
    void ReplaceWithFighter(QM_CombatCore::FighterCore* attacker);
    void WatchForRestore();
    void Play(Sound* sound);

    eng::Routine Flee();
    eng::Routine AnimateFlight();
    eng::Routine CheckDistance();

    std::vector<eng::RigidBody*> ragdollBodies_;
    eng::Ref<eng::Animator> animator_;
    eng::Ref<eng::NavAgent> agent_;
    eng::Ref<Trov::PedestrianSystem::Pedestrian> pedestrian_;
    eng::Ref<eng::Ragdoll> ragdoll_;
    eng::Ref<eng::Transform> player_;
    eng::RoutineHandle flight_, animation_, distanceCheck_;
    bool _isFleeing = false;
    bool _isDead = false;
    bool bodyWasKinematic_ = false;
    bool dying_ = false;              ///< Inside the death handler, while its distance watch starts.
    bool restoreOnceHidden_ = false;  ///< The player was far already at the death: the watch waits for the hiding.
};

}  // namespace OpenWorldZorv
