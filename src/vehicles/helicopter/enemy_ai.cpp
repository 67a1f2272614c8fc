#include "vehicles/helicopter/enemy_ai.h"

#include <cmath>

#include "core/damage/damagable.h"

#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "vehicles/helicopter/helicopter_controller.h"
#include "vehicles/helicopter/missile_script.h"
#include "vehicles/helicopter/radar_system.h"
#include "vehicles/switching/pool_manager_zorv.h"

namespace Skarn {
namespace {
eng::ComponentRegistration<EnemyAI> registration("EnemyAI");

constexpr float kMissileImpulse = 120;  // N·s along the missile's forward.
constexpr float kAimHeight = 5;         // m above the helicopter the missile is aimed at.
constexpr float kDebrisSeconds = 5;
constexpr float kRemoveSeconds = 6;
// Its own draws: a launcher patrolling far off must not shift those of the fights and the streets.
constexpr const char* kRandomSequence = "launchers";
}  // namespace

void EnemyAI::Describe(eng::Fields& f) {
    f("Health", Health);
    f("Range", Range, {.unit = "m", .min = 0});
    f("Firing_Interval", Firing_Interval, {.unit = "s", .min = 0});
    f("LastFiring_Time", LastFiring_Time, {.unit = "s"});
    f("EnemyMissile", EnemyMissile);
    f("Firing_Point", Firing_Point);
    f("MissileLauncher", MissileLauncher);
    f("isExploded", isExploded);
    f("SpritePointer", SpritePointer);
    f("MainCollider", MainCollider);
    f("colliders", colliders);
    f("PatrollingPoints", PatrollingPoints);
    f("isPatrolling", isPatrolling);
    f("target", target);
    f("LastTimeDecision", LastTimeDecision, {.unit = "s"});
    f("DecisionPeriod", DecisionPeriod, {.unit = "s", .min = 0});
    f("agent", agent);
    f("Accuracy", Accuracy, {.max = 10});
    f("health", health);
}

void EnemyAI::OnCreate() {
    if (!health) health.Reset(Get<QM_Core::Damagable>());
}

void EnemyAI::OnEnable() {
    if (health) health->OnHit.Add(this, &EnemyAI::OnHealthHit);
}

void EnemyAI::OnDisable() {
    if (health) health->OnHit.Remove(this, &EnemyAI::OnHealthHit);
}

void EnemyAI::OnStart() {
    if (!agent) agent.Reset(Get<eng::NavAgent>());
}

void EnemyAI::OnHealthHit() {
    // The helicopter's rounds and the blasts of missiles hurt the health component, as they hurt any target; the
    // launcher loses what it lost, in whole points.
    const int left = int(std::ceil(health->CurrentHealth()));
    if (left < Health) GetDamage(Health - left);
}

void EnemyAI::OnUpdate() {
    HelicopterController* helicopter = HelicopterController::Instance();
    if (helicopter && Health > 0) {
        const eng::Vec3 at = helicopter->transform().position();
        if (eng::Length(at - transform().position()) < Range) {
            Fire(at);
            Follow(at);
            return;
        }
    }
    Patrol();
    Decide();
}

void EnemyAI::Patrol() {
    eng::Transform* point = target.Get();
    if (!isPatrolling || !point || !agent) return;
    if (agent->stoppingDistance >= eng::Length(point->position() - transform().position())) {
        target.Reset();
        agent->stopped = true;
    }
}

void EnemyAI::Decide() {
    const float now = float(world().time().time);
    if (now <= LastTimeDecision + DecisionPeriod) return;
    LastTimeDecision = now;
    eng::Random& random = world().random(kRandomSequence);
    if (!isPatrolling || target || random.Range(0, 2) != 0) return;
    if (PatrollingPoints.empty()) return;
    eng::Ref<eng::Transform> point = PatrollingPoints[random.Range(0, int(PatrollingPoints.size()))];
    if (!point) return;
    target = point;
    if (agent) {
        // Stopped on arrival at the last point; a new destination must set it going again.
        agent->stopped = false;
        agent->SetDestination(point->position());
    }
}

void EnemyAI::Fire(eng::Vec3 helicopter) {
    const float now = float(world().time().time);
    if (now <= LastFiring_Time + Firing_Interval) return;
    LastFiring_Time = now;
    eng::Vec3 from = Firing_Point ? Firing_Point->position() : transform().position();
    eng::Object* missile = TakeMissile(from);
    if (!missile) return;
    const float error = 10 - Accuracy;
    eng::Random& random = world().random(kRandomSequence);
    eng::Vec3 aim = helicopter + eng::Vec3(random.Range(-error, error), kAimHeight + random.Range(-error, error),
                                           random.Range(-error, error));
    missile->transform().LookAt(aim);
    // A pooled missile may last have flown from the helicopter with a lock: this one flies where it is aimed.
    if (auto* script = missile->GetInChildren<MissileScript>(true)) script->target.Reset();
    if (auto* body = missile->GetInChildren<eng::RigidBody>(true)) {
        // A copy from the pool still carries the speed of its last flight.
        body->SetVelocity(eng::Vec3(0));
        body->SetAngularVelocity(eng::Vec3(0));
        body->AddForce(missile->transform().forward() * kMissileImpulse, eng::ForceMode::Impulse);
    }
}

eng::Object* EnemyAI::TakeMissile(eng::Vec3 from) {
    // The missile switches itself off after its flight; from the pool it is used again rather than left behind.
    if (PoolManagerZorv* pool = PoolManagerZorv::Instance())
        return pool->GetObject(EnemyMissile, from, eng::Identity());
    auto* content = eng::ContentLibrary::Of(world());
    return content ? content->Instantiate(EnemyMissile, from, eng::Identity()) : nullptr;
}

void EnemyAI::Follow(eng::Vec3 helicopter) {
    eng::Transform* launcher = MissileLauncher.Get();
    if (!launcher) return;
    eng::Quat look = eng::LookRotation(helicopter - launcher->position());
    launcher->SetRotation(eng::Slerp(launcher->rotation(), look, world().time().deltaTime));
}

void EnemyAI::GetDamage(int damage) {
    Health -= damage;
    if (Health > 0 || isExploded) return;
    isExploded = true;
    if (SpritePointer) SpritePointer->SetActive(false);
    // The hull opens so that its panels fly apart through it; the physics learns of the change only on a rebuild.
    if (eng::Collider* hull = MainCollider.Get()) {
        hull->isTrigger = true;
        hull->Refresh();
    }
    for (auto& c : colliders)
        if (c) c->SetEnabled(true);
    eng::Random& random = world().random(kRandomSequence);
    std::vector<eng::RigidBody*> parts;
    object().GetAllInChildren(parts, true);
    for (eng::RigidBody* part : parts) {
        part->useGravity = true;
        part->isKinematic = false;
        part->AddExplosionForce(float(random.Range(5, 20)), transform().position(), float(random.Range(5, 15)),
                                float(random.Range(2, 4)), eng::ForceMode::Impulse);
        part->AddRelativeTorque(eng::Vec3(random.Range(-5, 5), random.Range(-5, 5), random.Range(-5, 5)),
                                eng::ForceMode::Impulse);
        world().Destroy(part->object(), kDebrisSeconds);
    }
    if (RadarSystem* radar = RadarSystem::Instance()) radar->RemoveTarget(&object());
    world().Destroy(object(), kRemoveSeconds);
}

}  // namespace Skarn
