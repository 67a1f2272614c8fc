#pragma once
// The small scene parts that mission points and their objectives share: the cat's owner, the carried cat, the
// food customer, the bomb's fuse, the arenas and a thug's grenade throw.

#include <limits>
#include <string>
#include <vector>

#include "common/ports/grenade_thrower.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Animator;
}

namespace OpenWorldZorv {

/// Whoever lost the cat: the name and portrait that speak their lines.
class CatMissionCustomer final : public eng::Component {
public:
    std::string Name;
    std::string CharacterIcon;  ///< A picture under content/.

    void Describe(eng::Fields& f) override;
};

/// The cat carried on the hero's hip, hidden until he picks it up.
class PlayerPickedCat final : public eng::Component {};

class DeliveryMission_Customer final : public eng::Component {
public:
    eng::Ref<eng::Object> HotDog;
    eng::Ref<eng::Animator> customerAnimator;
    std::string customerReceiveAnimParam = "Eat";
    bool isAnimTrigger = true;

    void Describe(eng::Fields& f) override;
    /// The customer takes the food: the eating trigger, and the food in hand.
    void EatHotDog();
    void RemoveRagdoll() {}
};

class GameMissionBomb final : public eng::Component {
public:
    eng::Ref<eng::Object> Fuse;

    void Describe(eng::Fields& f) override;
    /// The defused bomb loses its fuse.
    void Diffuse();
};

class ArenaHolders final : public eng::Component {
public:
    eng::Ref<eng::Transform> PlayerPos;
    eng::Ref<eng::Object> ArenaParent;
    std::vector<eng::Ref<eng::Object>> Arenas;
    std::vector<eng::Ref<eng::Transform>> EnemiesSpawnPos;

    static ArenaHolders* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;
    /// Shows one arena chosen at random, and the arenas' parent.
    void MakeArenaReady();
    /// Shows that arena alone; a number outside the list shows none.
    void MakeArenaReady(int arenaNumber);

private:
    static inline eng::Ref<ArenaHolders> instance_;
};

/// A thug's grenades, thrown from an event of his attack clip.
class ThrowGrenadeEvent final : public eng::Component, public IGrenadeThrower {
public:
    std::string GrenadeTemplate;
    eng::Ref<eng::Transform> Owner;
    eng::Ref<eng::Transform> ThrowPoint;
    int MinGrenade = 1;
    int MaxGrenade = 5;
    float ThrowForce = 10;  ///< N·s along the thug's forward.
    float UpwardForce = 2;  ///< N·s up.
    float Spread = 0.2f;
    float cooldown = 0.5f;  ///< s of game time between throws.

    void Describe(eng::Fields& f) override;
    void ThrowGrenade() override;

private:
    double lastSpawnTime_ = -std::numeric_limits<double>::infinity();
};

}  // namespace OpenWorldZorv
