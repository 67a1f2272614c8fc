/*
 * Steps a small scene and checks where the string's end points and the arrow holder come to lie as
 * the archer's state changes. BowScene builds the archer and the bow apart; a test calls Wield to
 * join them, sets flags on the fighter or the core by hand, runs a frame and compares world
 * positions. The helper's work shows after a frame, so a check straight after a changed flag would
 * still see the old pose.
 */
#include "shooter/weapons/bow_helper.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "melee/combat_core/fighter_action.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/projectiles/shooter_ammo_object.h"
#include "shooter/shooter_fighter.h"
#include "shooter/weapons/shooter_weapon_object.h"
#include "support/scene_fixture.h"

namespace QM_ShooterSystem {
namespace {

using eng::Object;
using eng::Vec3;
using QM_CombatCore::FighterAction;

/// An archer with a skeleton, and a bow with its string halves, the string's rest and a nocked arrow; the bow is
/// put into the archer's hands by hand.
struct BowScene : eng::test::SceneFixture {
    Object* archer = nullptr;
    ShooterFighter* fighter = nullptr;
    QM_CombatCore::FighterCore* core = nullptr;
    ShooterWeaponObject* bow = nullptr;
    BowHelper* helper = nullptr;
    eng::LineRenderer* top = nullptr;
    eng::LineRenderer* bottom = nullptr;
    Object* rest = nullptr;
    Object* arrowHolder = nullptr;
    ShooterAmmoObject* arrow = nullptr;
    Object* ahead = nullptr;

    BowScene() {
        archer = &CreateInactive("Archer");
        eng::BuildSkeleton(*archer);
        archer->Add<eng::Animator>();
        core = &archer->Add<QM_CombatCore::FighterCore>();
        fighter = &archer->Add<ShooterFighter>();
        fighter->Fighter.Reset(core);
        archer->SetActive(true);
        // The hand is put well away from the string's rest, which lies at z 0.4 - 0.12 = 0.28.
        // That leaves about 0.57 m between them, so a drawn string cannot pass for a resting one.
        archer->Get<eng::Animator>()->GetBone(eng::Bone::RightHand)->SetPosition({0.3f, 1.4f, -0.2f});

        Object& o = CreateInactive("Bow");
        o.transform().SetPosition({0, 1.4f, 0.4f});
        bow = &o.Add<ShooterWeaponObject>();
        rest = &Create("String", &o);
        rest->transform().SetLocalPosition({0, 0, -0.12f});
        Object& arrowRest = Create("ArrowRest", &o);
        bow->ammoSpawnPoint.Reset(&arrowRest.transform());
        arrowHolder = &Create("ArrowShot", &arrowRest);
        arrow = &Create("Round", arrowHolder).Add<ShooterAmmoObject>();
        bow->CurrentLoadedAmmo.Reset(arrow);
        ahead = &Create("Ahead", &o);
        ahead->transform().SetLocalPosition({0, 0, 1});
        top = &Create("Top", &o).Add<eng::LineRenderer>();
        top->transform().SetLocalPosition({0, 0.54f, -0.12f});
        bottom = &Create("Bottom", &o).Add<eng::LineRenderer>();
        bottom->transform().SetLocalPosition({0, -0.54f, -0.12f});
        // The bow is still inactive here, so the helper gets no hooks until its references are set
        // and SetActive runs below.
        helper = &o.Add<BowHelper>();
        helper->holdTransform.Reset(&rest->transform());
        helper->topLine.Reset(top);
        helper->bottomLine.Reset(bottom);
        helper->arrowForwardReference.Reset(&ahead->transform());
        helper->stringHoldingOffset = {0, 0, -0.05f};
        o.SetActive(true);
        Frame();
    }
    // The parent is set before OnEquip runs, so whatever listens there can already reach the
    // archer. OnEquip may be empty, hence the test.
    void Wield() {
        bow->ParentShooterFighter.Reset(fighter);
        if (bow->OnEquip) bow->OnEquip();
    }
    // Usable only after Wield, once the helper has found the bone; the first test asserts that
    // before calling it.
    eng::Transform& Hand() const { return *helper->rightHandBone; }
    // Point 0 of a line stays at the line's own object, and point 1 is the end that follows the
    // draw.
    Vec3 StringEnd() const { return top->positions.at(1); }
};

TEST(BowHelper, TheStringRestsUntilDrawnSnapsBackWhenAimingStopsAndGlidesOnlyDuringAReload) {
    BowScene s;
    EXPECT_TRUE(s.bow->dontBreakAimingWhileReload) << "a reload does not end the draw";
    EXPECT_LT(eng::Distance(s.StringEnd(), s.rest->transform().position()), 1e-4f) << "no archer";
    EXPECT_LT(eng::Distance(s.top->positions.at(0), s.top->transform().position()), 1e-4f);

    s.Wield();
    ASSERT_NE(s.helper->rightHandBone.Get(), nullptr);
    s.fighter->IsAiming = true;
    s.Frame();
    // The offset is in the hand's own axes, so it is turned by the hand's rotation before it is
    // added.
    const Vec3 drawn = s.Hand().position() + s.Hand().rotation() * s.helper->stringHoldingOffset;
    EXPECT_LT(eng::Distance(s.StringEnd(), drawn), 1e-4f);
    EXPECT_LT(eng::Distance(s.bottom->positions.at(1), drawn), 1e-4f) << "both halves meet at the hand";

    s.fighter->IsAiming = false;
    s.Frame();
    EXPECT_LT(eng::Distance(s.StringEnd(), s.rest->transform().position()), 1e-4f) << "snaps back at once";

    s.fighter->IsAiming = true;
    s.Frame();
    // IsAiming is left true, so this exercises the reload and not the snap checked above. One
    // frame later 30 to 70 percent of the distance must remain: of 0.5 m, between 0.15 and 0.35 m.
    // A snap would fail the lower bound, a string that stays put the upper.
    s.core->SetAction(FighterAction::Reloading);
    const float before = eng::Distance(s.StringEnd(), s.rest->transform().position());
    s.Frame();
    const float after = eng::Distance(s.StringEnd(), s.rest->transform().position());
    EXPECT_GT(after, before * 0.3f) << "a reload glides the string home";
    EXPECT_LT(after, before * 0.7f);
    s.Frames(30);
    EXPECT_LT(eng::Distance(s.StringEnd(), s.rest->transform().position()), 1e-3f);
}

TEST(BowHelper, TheArrowLiesOnTheRestUntilAimedThenSitsAtTheHandPointingPastTheBow) {
    BowScene s;
    s.Wield();
    // Moved off by hand first, so that the zero seen after the frame must have been written by the
    // helper.
    s.arrowHolder->transform().SetLocalPosition({0.1f, 0.1f, 0.1f});
    s.Frame();
    EXPECT_LT(eng::Length(s.arrowHolder->transform().localPosition()), 1e-5f);

    s.fighter->IsAiming = true;
    s.Frame();
    const Vec3 at = s.arrowHolder->transform().position();
    EXPECT_LT(eng::Distance(at, s.Hand().position()), 1e-4f);
    // The point ahead is 1 m in front of the bow. A dot product above 0.9999 allows less than one
    // degree of error.
    const Vec3 toAhead = eng::Normalized(s.ahead->transform().position() - at);
    EXPECT_GT(eng::Dot(s.arrowHolder->transform().forward(), toAhead), 0.9999f);

    // A new arrow put on the bow starts in the hand's grip.
    s.bow->OnSetAmmo();
    // Checked with no frame in between, because the aiming update tested above would turn the
    // arrow toward the point ahead again.
    const eng::Quat grip = s.Hand().rotation() * eng::Euler(s.helper->arrowHoldingRotationOffsetDuringReload);
    EXPECT_LT(eng::Angle(s.arrowHolder->transform().rotation(), grip), 0.01f);

    // Once loosed, the arrow is the flight's, not the bow's.
    s.arrow->IsHit = true;
    s.fighter->IsAiming = false;
    s.Frame();
    // The holder was last at the hand, about 0.67 m from the rest, so a distance near zero would
    // mean the bow had pulled it back.
    EXPECT_GT(eng::Distance(s.arrowHolder->transform().position(), s.bow->ammoSpawnPoint->position()), 0.1f);
}

}  // namespace
}  // namespace QM_ShooterSystem
