/*
 * Implements small scene components that missions build on, among them a food customer, a bomb, a
 * set of arenas and a grenade thrower. They work independently of each other, and several register
 * a method by name beside their fields. The arena set keeps track of one current instance, and the
 * thrower limits itself by a cooldown.
 */
#include "missions/points/mission_point_parts.h"

#include "common/game_debug_zorv.h"
#include "engine/animation/animator.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<CatMissionCustomer> customer("CatMissionCustomer");
eng::ComponentRegistration<PlayerPickedCat> pickedCat("PlayerPickedCat");
eng::ComponentRegistration<DeliveryMission_Customer> foodCustomer("DeliveryMission_Customer");
eng::ComponentRegistration<GameMissionBomb> bomb("GameMissionBomb");
eng::ComponentRegistration<ArenaHolders> arenas("ArenaHolders");
eng::ComponentRegistration<ThrowGrenadeEvent> grenades("ThrowGrenadeEvent");
}  // namespace

void CatMissionCustomer::Describe(eng::Fields& f) {
    f("Name", Name);
    f("CharacterIcon", CharacterIcon);
}

void DeliveryMission_Customer::Describe(eng::Fields& f) {
    f("HotDog", HotDog);
    f("customerAnimator", customerAnimator);
    f("customerReceiveAnimParam", customerReceiveAnimParam);
    f("isAnimTrigger", isAnimTrigger);
    f.Method("EatHotDog", &DeliveryMission_Customer::EatHotDog);
}

void DeliveryMission_Customer::EatHotDog() {
    // The animation and the food do not depend on each other: with one reference unset, the other
    // still takes effect.
    if (customerAnimator) customerAnimator->SetTrigger(customerReceiveAnimParam);
    if (HotDog) HotDog->SetActive(true);
}

void GameMissionBomb::Describe(eng::Fields& f) {
    f("Fuse", Fuse);
    f.Method("Diffuse", &GameMissionBomb::Diffuse);
}

void GameMissionBomb::Diffuse() {
    if (Fuse) Fuse->SetActive(false);
}

void ArenaHolders::Describe(eng::Fields& f) {
    f("PlayerPos", PlayerPos);
    f("ArenaParent", ArenaParent);
    f("Arenas", Arenas);
    f("EnemiesSpawnPos", EnemiesSpawnPos);
}

void ArenaHolders::OnCreate() {
    // The set created last becomes the current one.
    instance_.Reset(this);
}

void ArenaHolders::OnDestroy() {
    // Only the current set clears the reference, so an older one destroyed late does not wipe out
    // its successor.
    if (instance_.Get() == this) instance_.Reset();
}

void ArenaHolders::MakeArenaReady() {
    MakeArenaReady(world().random().Range(0, int(Arenas.size())));
}

void ArenaHolders::MakeArenaReady(int arenaNumber) {
    // At most one arena stays on; a number that matches no entry switches them all off.
    for (size_t i = 0; i < Arenas.size(); ++i)
        if (Arenas[i]) Arenas[i]->SetActive(int(i) == arenaNumber);
    // The parent comes last, so the choice of arena is settled before the whole set is switched
    // on.
    if (ArenaParent) ArenaParent->SetActive(true);
}

void ThrowGrenadeEvent::Describe(eng::Fields& f) {
    f("GrenadeTemplate", GrenadeTemplate);
    f("Owner", Owner);
    f("ThrowPoint", ThrowPoint);
    f("MinGrenade", MinGrenade, {.min = 0});
    f("MaxGrenade", MaxGrenade, {.min = 0});
    f("ThrowForce", ThrowForce, {.unit = "N s"});
    f("UpwardForce", UpwardForce, {.unit = "N s"});
    f("Spread", Spread, {.min = 0});
    f("cooldown", cooldown, {.unit = "s", .min = 0});
    f.Method("ThrowGrenade", &ThrowGrenadeEvent::ThrowGrenade);
}

void ThrowGrenadeEvent::ThrowGrenade() {
    GameDebugZorv::Log("Throw Grenade ");
    auto* library = eng::ContentLibrary::Of(world());
    // Returning here leaves the cooldown untouched, so an incomplete setup does not use up a
    // throw.
    if (GrenadeTemplate.empty() || !Owner || !ThrowPoint || !library) return;
    const double now = world().time().time;
    // A call within the cooldown is dropped, not queued: with a cooldown of 5 s and a throw at 10
    // s, a call at 14 s does nothing and one at 15 s throws.
    if (now - lastSpawnTime_ < cooldown) return;
    lastSpawnTime_ = now;
    eng::Random& random = world().random();
    // The integer range excludes its upper end, hence the + 1: limits of 1 and 3 give 1, 2 or 3
    // grenades.
    const int count = random.Range(MinGrenade, MaxGrenade + 1);
    for (int i = 0; i < count; ++i) {
        eng::Object* grenade = library->Instantiate(GrenadeTemplate, ThrowPoint->position(), eng::Identity());
        auto* body = grenade ? grenade->Get<eng::RigidBody>() : nullptr;
        if (!body) continue;
        // Sideways the jitter goes both ways, but vertically only upwards.
        eng::Vec3 jitter(random.Range(-Spread, Spread), random.Range(0.0f, Spread), random.Range(-Spread, Spread));
        // Normalised after the jitter, so the spread turns the throw without changing its
        // strength: forward (0, 0, 1) plus jitter (0, 0.75, 0) has length 1.25 and becomes (0,
        // 0.6, 0.8).
        eng::Vec3 direction = eng::Normalized(Owner->forward() + jitter);
        // The upward part is added after normalising, so it is the same for each grenade whatever
        // its jitter.
        body->AddForce(direction * ThrowForce + eng::kUp * UpwardForce, eng::ForceMode::Impulse);
    }
}

}  // namespace OpenWorldZorv
