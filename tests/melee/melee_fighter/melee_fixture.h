/*
 * Builds fighters that can punch, be hit and die without loading shipped weapons. MeleeFixture
 * sets up physics and the layer names first, then hands out blows, entries and fighters. MakeMelee
 * assembles one character and names its weapon, which is taken up over the next frames, so a test
 * must step the world before it uses the hands. During an attack the fighter supplies a matching
 * delta and DeltaMover carries it to the transform.
 */
#pragma once
// Hand-to-hand fighters on the test skeleton: capsules, fist boxes under the hands with holders beside them, a
// melee weapon of bare fists, and a punch whose right fist reaches 0.9 m ahead at chest height. A small mover
// applies what the attack routine asks of the root each animation step, as the game's controllers do.

#include <memory>
#include <string>

#include "core/items/bone_mapper.h"
#include "core/items/equippable_item_holder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "engine/scene/registry.h"
#include "melee/combat_core/fighter_fixture.h"
#include "melee/melee_fighter/attack_data.h"
#include "melee/melee_fighter/melee_fighter.h"
#include "melee/melee_fighter/melee_weapon.h"
#include "melee/melee_fighter/melee_weapon_object.h"

namespace QM_CombatSystem::test {

/// Moves its fighter by the attack's matching delta while one is asked for, else by the clip's root motion.
class DeltaMover : public eng::Component {
public:
    // The matching delta replaces the clip's movement and is not added to it, or the fighter would
    // travel both distances. The turn comes from the clip in either case.
    void OnRootMotion() override {
        auto* fighter = Get<FighterCore>();
        auto* anim = Get<eng::Animator>();
        if (!fighter || !anim) return;
        const eng::Vec3 delta = fighter->IsMatchingTarget ? fighter->MatchingTargetDeltaPos : anim->deltaPosition();
        transform().SetPosition(transform().position() + delta);
        transform().SetRotation(transform().rotation() * anim->deltaRotation());
    }
};

// Guard, full stretch at 0.4 of the length, then guard again at the end. With the default 0.6 s
// the later keys fall at 0.24 s and 0.6 s, and the right hand goes from 0.2 to 0.85 m ahead and
// back.
inline std::unique_ptr<eng::Clip> PunchClip(std::string name, float length = 0.6f) {
    auto clip = std::make_unique<eng::Clip>();
    clip->name = std::move(name);
    eng::ClipKey guard;
    guard.rightHand = {0.2f, 1.3f, 0.2f};
    eng::ClipKey out = guard;
    out.time = 0.4f * length;
    out.rightHand = {0.1f, 1.4f, 0.85f};
    eng::ClipKey back = guard;
    back.time = length;
    clip->keys = {guard, out, back};
    return clip;
}

// Holds what the fighters of a test share: one fist weapon, the clips and the layer numbers. The
// base fixture is built first, which lets the members below use AddClip and NewAsset in their
// initialisers.
struct MeleeFixture : QM_CombatCore::test::FighterFixture {
    static constexpr int kPlayerLayer = 6, kEnemyLayer = 7, kHitboxLayer = 15;

    eng::Clip& punch = AddClip(PunchClip("Punch"));
    eng::Clip& punch2 = AddClip(PunchClip("Punch2"));
    MeleeWeapon& fists = NewAsset<MeleeWeapon>();

    MeleeFixture() {
        world.AddModule(std::make_unique<eng::Physics>());
        world.layers().SetName(kPlayerLayer, "Player");
        world.layers().SetName(kEnemyLayer, "Enemy");
        world.layers().SetName(kHitboxLayer, "Hitbox");
        fists.spawnModel = false;
        fists.isDualItem = true;
        fists.canBlock = true;
        fists.blocking = &guard;
        fists.attributeValues = {Decimal("Damage", 10)};
    }

    static QM_Core::ItemAttribute Decimal(std::string name, float value) {
        QM_Core::ItemAttribute a(QM_Core::ItemAttributeType::Decimal, std::move(name));
        a.floatValue = value;
        return a;
    }

    /// A right-hand blow whose box is live between the two times.
    AttackData& Blow(float impactStart = 0.2f, float impactEnd = 0.6f, eng::Clip* clip = nullptr) {
        auto& a = NewAsset<AttackData>();
        a.clipInfo.clip = clip ? clip : &punch;
        a.hitboxToUse = AttackHitbox::RightHand;
        // The default window holds the punch's full stretch, which comes at 0.4 of the clip.
        a.impactStartTime = impactStart;
        a.impactEndTime = impactEnd;
        return a;
    }

    static AttackContainer Single(AttackData& a, float minDistance = 0, float maxDistance = 4, float health = 100,
                                  AttackType type = AttackType::Single) {
        // The step's Container is not set here: the entry is returned by value and gets its
        // lasting address in the weapon's list.
        AttackContainer entry;
        entry.attackType = type;
        entry.minDistance = minDistance;
        entry.maxDistance = maxDistance;
        entry.healthThreshold = health;
        entry.attack.attack = &a;
        return entry;
    }

    void Hand(eng::Transform* bone, const char* collider, const char* holder) {
        eng::Object& box = world.CreateObject(collider, &bone->object());
        box.transform().SetLocalPosition({0, -0.08f, 0.01f});
        box.SetLayer(kHitboxLayer);
        box.SetTag("Hitbox");
        auto& shape = box.Add<eng::BoxCollider>();
        // A trigger reports overlaps without pushing, so a fist can pass into a capsule.
        shape.isTrigger = true;
        shape.size = {0.07f, 0.14f, 0.11f};
        box.Add<MeleeWeaponObject>();
        eng::Object& hold = world.CreateObject(holder, &bone->object());
        hold.Add<QM_ThirdPerson::EquippableItemHolder>();
    }

    /// A fighter at `at` facing along yaw degrees, holding `weapon` from its first frames.
    FighterCore& MakeMelee(std::string name, eng::Vec3 at, float yaw, int layer, MeleeWeapon* weapon) {
        eng::Animator& anim = MakeCharacter(std::move(name));
        eng::Object& o = anim.object();
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        // Yaw 0 looks along +z and 180 back along -z, so a fighter at z 0 and one at z 1 with
        // these yaws face each other.
        o.transform().SetRotation(eng::AngleAxis(yaw, {0, 1, 0}));
        Hand(anim.GetBone(eng::Bone::RightHand), "RightHandCollider", "RightHandHolder");
        Hand(anim.GetBone(eng::Bone::LeftHand), "LeftHandCollider", "LeftHandHolder");
        o.Add<QM_Core::BoneMapper>();
        o.Add<QM_Core::AnimGraph>();
        o.Add<QM_ThirdPerson::ItemEquipper>();
        auto& capsule = o.Add<eng::CharacterCapsule>();
        capsule.height = 1.8f;
        capsule.radius = 0.3f;
        // Half the height, which puts the capsule's foot at the root: it spans 0 to 1.8 m.
        capsule.center = {0, 0.9f, 0};
        auto& damagable = o.Add<QM_Core::Damagable>();
        damagable.SetMaxHealth(100);
        damagable.SetCurrentHealth(100);
        auto& fighter = o.Add<FighterCore>();
        // One entry in each set leaves no choice of clip, so a reaction does not vary between
        // runs.
        fighter.defaultAnimations.hitReactionData = &Reactions({Entry(&flinch)});
        fighter.defaultAnimations.blockedReactionData = &Reactions({Entry(&guard)});
        auto& death = NewAsset<QM_CombatCore::DeathReactionsData>();
        death.reactions = {Entry(&fall)};
        fighter.defaultAnimations.deathReactionData = &death;
        fighter.defaultAnimations.lyingOnBackAnimation = &lie;
        fighter.defaultAnimations.getUpFromBackAnimation = &getUp;
        fighter.defaultWeapon = weapon;
        // A bit mask, not a layer number: a player on layer 6 targets 1 << 7 = 128, and any other
        // layer targets 1 << 6 = 64.
        fighter.targetLayer = 1u << (layer == kPlayerLayer ? kEnemyLayer : kPlayerLayer);
        o.Add<MeleeFighter>();
        o.Add<DeltaMover>();
        return fighter;
    }

    static MeleeFighter& Melee(FighterCore& f) { return *f.Get<MeleeFighter>(); }
    /// Runs frames until `done` or `seconds` pass; false when it never held.
    template <class Done>
    bool StepUntil(Done done, double seconds) {
        // At 60 frames a second, 3 seconds give 180 frames. The condition is tried before each
        // frame, so a state that already holds costs none, and once more after the last.
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
};

}  // namespace QM_CombatSystem::test
