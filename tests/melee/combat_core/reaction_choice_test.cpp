#include <gtest/gtest.h>

#include <map>

#include "melee/combat_core/fighter_fixture.h"

namespace QM_CombatCore {
namespace {

struct ChoiceTest : ::testing::Test, test::FighterFixture {
    FighterCore& fighter = MakeFighter();
    eng::Clip& a = AddClip(eng::test::LeftHandUpClip("A"));
    eng::Clip& b = AddClip(eng::test::LeftHandUpClip("B"));
    eng::Clip& c = AddClip(eng::test::LeftHandUpClip("C"));

    const eng::Clip* Choose(const std::vector<ReactionContainer>& list, HitDirections side = HitDirections::Any,
                            std::string tag = "", QM_Core::HitType kind = QM_Core::HitType::Any,
                            const eng::Transform* attacker = nullptr) {
        auto r = fighter.ChooseHitReaction(&list, side, tag, attacker, kind);
        return r ? r->animationClipInfo.clip : nullptr;
    }
};

TEST_F(ChoiceTest, EachFilterNarrowsOrFallsBack) {
    using K = QM_Core::HitType;
    using D = HitDirections;
    struct Case {
        const char* name;
        std::vector<ReactionContainer> list;
        D side;
        std::string tag;
        K kind;
        const eng::Clip* wanted;
    };
    const std::vector<Case> cases = {
        {"kind falls back to Any",
         {Entry(&a, D::Any, "", K::Melee), Entry(&b, D::Any, "", K::Any)},
         D::Any,
         "",
         K::Ranged,
         &b},
        {"kind with no match gives none", {Entry(&a, D::Any, "", K::Melee)}, D::Any, "", K::Ranged, nullptr},
        {"exact tag before a partial one",
         {Entry(&a, D::Any, "HeavyKick"), Entry(&b, D::Any, "kick")},
         D::Any,
         "KICK",
         K::Any,
         &b},
        {"partial tag when no exact one",
         {Entry(&a, D::Any, "HeavyKick"), Entry(&b, D::Any, "Punch")},
         D::Any,
         "kick",
         K::Any,
         &a},
        {"unknown tag keeps all", {Entry(&a, D::Any, "Punch")}, D::Any, "Slap", K::Any, &a},
        {"side falls back to Any", {Entry(&a, D::Left), Entry(&b, D::Any)}, D::Top, "", K::Any, &b},
        {"side with no match keeps all", {Entry(&a, D::Left)}, D::Top, "", K::Any, &a},
        {"side matches", {Entry(&a, D::Left), Entry(&b, D::Right)}, D::Right, "", K::Any, &b},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(Choose(t.list, t.side, t.tag, t.kind), t.wanted);
    }
    EXPECT_EQ(fighter.ChooseHitReaction(nullptr, D::Any, "", nullptr, K::Any), std::nullopt);
}

TEST_F(ChoiceTest, AnAttackerFacingTheSameWayPicksTheFromBehindEntries) {
    std::vector<ReactionContainer> list = {Entry(&a), Entry(&b)};
    list[1].attackedFromBehind = true;
    eng::Object& behind = Create("Behind");
    behind.transform().SetPosition(eng::Vec3(0, 0, -1));
    EXPECT_EQ(Choose(list, HitDirections::Any, "", QM_Core::HitType::Any, &behind.transform()), &b);
    behind.transform().SetEulerAngles(eng::Vec3(0, 90, 0));  // at right angles still counts
    EXPECT_EQ(Choose(list, HitDirections::Any, "", QM_Core::HitType::Any, &behind.transform()), &b);
    behind.transform().SetEulerAngles(eng::Vec3(0, 180, 0));
    int fromFront = 0;
    for (int i = 0; i < 40; ++i)
        fromFront += Choose(list, HitDirections::Any, "", QM_Core::HitType::Any, &behind.transform()) == &a;
    EXPECT_GT(fromFront, 5);
    EXPECT_LT(fromFront, 35);  // both stay eligible from the front
}

TEST_F(ChoiceTest, TwoEqualEntriesAreEachChosenAboutHalfTheTime) {
    std::vector<ReactionContainer> list = {Entry(&a), Entry(&b)};
    std::map<const eng::Clip*, int> counts;
    for (int i = 0; i < 400; ++i)
        ++counts[Choose(list)];
    EXPECT_NEAR(counts[&a], 200, 40);
    EXPECT_NEAR(counts[&b], 200, 40);
}

TEST_F(ChoiceTest, AStateBasedEntryWinsInItsStateButNotInATransition) {
    BaseLayer().states.push_back(eng::test::StateOf("Other", "Rest"));
    std::vector<ReactionContainer> list = {Entry(&a), Entry(&b), Entry(&c)};
    list[1].isAnimationStateBasedReaction = true;
    list[1].StateMachineNames = {StateMachineCondition{"Rest", {}}};
    list[2].isAnimationStateBasedReaction = true;
    list[2].StateMachineNames = {StateMachineCondition{"Other", {}}};
    Frames(2);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Choose(list), &b);
    fighter.animator->CrossFadeInFixedTime("Other", 0.5f);
    Frame();
    ASSERT_TRUE(fighter.animator->IsInTransition(0));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Choose(list), &a);  // only entries without conditions are left
}

TEST_F(ChoiceTest, ParameterConditionsCompareWithTheParameterOnTheLeft) {
    controller.parameters = {{.name = "speed", .type = eng::ParameterType::Float},
                             {.name = "combo", .type = eng::ParameterType::Int},
                             {.name = "armed", .type = eng::ParameterType::Bool}};
    eng::Animator& anim = MakeCharacter("Other");
    anim.SetFloat("speed", 0.5000001f);
    anim.SetInt("combo", 3);
    anim.SetBool("armed", true);
    auto cond = [](const char* name, ParameterType type, ComparisonType cmp, float f = 0, int i = 0, bool b = false) {
        AnimatorParameterCondition c;
        c.parameterName = name;
        c.parameterType = type;
        c.comparison = cmp;
        c.floatValue = f;
        c.intValue = i;
        c.boolValue = b;
        return c;
    };
    using P = ParameterType;
    using C = ComparisonType;
    EXPECT_TRUE(cond("speed", P::Float, C::Equal, 0.5f).IsMet(anim));
    EXPECT_FALSE(cond("speed", P::Float, C::Equal, 0.501f).IsMet(anim));
    EXPECT_TRUE(cond("speed", P::Float, C::NotEqual, 0.501f).IsMet(anim));
    EXPECT_TRUE(cond("combo", P::Int, C::Greater, 0, 2).IsMet(anim));
    EXPECT_FALSE(cond("combo", P::Int, C::Less, 0, 2).IsMet(anim));
    EXPECT_TRUE(cond("combo", P::Int, C::GreaterOrEqual, 0, 3).IsMet(anim));
    EXPECT_TRUE(cond("armed", P::Bool, C::Equal, 0, 0, true).IsMet(anim));
    EXPECT_TRUE(cond("armed", P::Bool, C::Greater, 0, 0, false).IsMet(anim));  // any other test: differs
}

TEST_F(ChoiceTest, AnEntryNamesItselfAfterItsKindAndSide) {
    EXPECT_EQ(ReactionContainer().name, "Type - Any, Direction - Any");
}

}  // namespace
}  // namespace QM_CombatCore
