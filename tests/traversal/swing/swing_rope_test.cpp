/*
 * Throws a swing rope in a small physics world and checks the hook's flight, the rope's drawn
 * points and the return to the wrist. Each test asks a yard for a rope and calls StartThrow; after
 * that each Frame steps the world first and the rope second. The hand is a child of the body, so
 * moving the body shows which rope end follows the character and which stays on the anchor.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "support/scene_fixture.h"
#include "traversal/swing/swing_rope.h"

namespace QM_SwingSystem::test {
namespace {

class Owner : public eng::Component {};

/// A character with two hands and a hook on its wrist, and a rope between them.
struct RopeYard {
    RopeYard() {
        s.world.AddModule(std::make_unique<eng::Physics>());
        body = &s.Create("Body");
        hand = &s.Create("Hand", body);
        hand->transform().SetLocalPosition({0.3f, 1.5f, 0});
        hook = &s.Create("Hook", hand);
        hook->transform().SetLocalPosition({0, 0.05f, 0.1f});
        owner = &body->Add<Owner>();
    }
    // The rope is handed references and pointers into the yard's scene, so a test declares the
    // yard first; the rope is then destroyed before the objects it was given.
    std::unique_ptr<SwingRope> Make(float throwDuration, float throwHeight) {
        return std::make_unique<SwingRope>(*owner, 0.05f, 0.1f, eng::Color{0.1f, 0.1f, 0.1f, 1}, throwDuration, 40,
                                           0.5f, 20, throwHeight, body->transform(), nullptr, nullptr,
                                           &hand->transform(), &hook->transform(), &hook->transform());
    }
    void Frame(std::unique_ptr<SwingRope>& rope) {
        s.Frame();
        rope->RopeUpdate();
    }

    eng::test::SceneFixture s;
    eng::Object* body = nullptr;
    eng::Object* hand = nullptr;
    eng::Object* hook = nullptr;
    Owner* owner = nullptr;
};

TEST(SwingRope, TheHookFliesAnArcAndEndsOnTheAnchorInRealTime) {
    RopeYard y;
    auto rope = y.Make(2, 1);
    y.s.world.time().timeScale = 0.01f;  // slow motion does not slow the throw
    const eng::Vec3 start = y.hand->transform().position();
    const eng::Vec3 target = start + eng::Vec3(0, 6, 8);  // 10 m away
    rope->StartThrow(y.hand->transform(), target);
    EXPECT_EQ(rope->ropeState, RopeState::Throwing);
    EXPECT_EQ(rope->hookRope->positionCount(), 20);
    float highestOverLine = 0;
    int frames = 0;
    // The cap makes a throw that never arrives fail the checks below instead of hanging. On scaled
    // time, two seconds at a scale of 0.01 would take about 12000 frames.
    while (!rope->HasReachedTarget() && frames < 400) {
        y.Frame(rope);
        ++frames;
        eng::Vec3 h = rope->hookPoint;
        // The share of the 8 m horizontal way covered gives the height of the straight line under
        // the hook: halfway, t is 0.5 and the line is 3 m above the start, so an arc of height 1
        // puts the hook near 4 m.
        float t = eng::Length(eng::Flat(h - start)) / 8;
        highestOverLine = std::max(highestOverLine, h.y - (start.y + 6 * t));
        for (eng::Vec3 p : rope->hookRopePositions)
            ASSERT_TRUE(std::isfinite(p.x + p.y + p.z));
    }
    EXPECT_NEAR(frames, 121, 2);  // two real seconds, and the frame after
    EXPECT_NEAR(highestOverLine, 1, 0.05f);
    EXPECT_LT(eng::Distance(rope->hookPoint, target), 1e-4f);
    // The hook left the wrist and lies on the anchor.
    EXPECT_LT(eng::Distance(y.hook->transform().position(), target), 0.05f);
}

TEST(SwingRope, StraightWhileSwingingAndBackOnTheWristAfterAReset) {
    RopeYard y;
    auto rope = y.Make(0.2f, 1);
    const eng::Vec3 target = y.hand->transform().position() + eng::Vec3(0, 15, 5);
    rope->StartThrow(y.hand->transform(), target);
    for (int i = 0; i < 20; ++i)
        y.Frame(rope);
    ASSERT_TRUE(rope->HasReachedTarget());
    rope->SetHookRopeAsStraight();
    rope->SetRopeState(RopeState::Swinging);
    // The hand moves with its parent to (0.3, 3.5, 1) while the anchor stays at (0.3, 16.5, 5), so
    // the length must change from about 15.8 to 13.6; one kept from the throw would fail below.
    y.body->transform().SetPosition({0, 2, 1});
    y.Frame(rope);
    ASSERT_EQ(rope->hookRope->positionCount(), 2);
    EXPECT_LT(eng::Distance(rope->hookRope->positions[0], y.hand->transform().position()), 1e-4f);
    EXPECT_LT(eng::Distance(rope->hookRope->positions[1], y.hook->transform().position()), 1e-4f);
    EXPECT_NEAR(rope->hookRopeLength, eng::Distance(y.hand->transform().position(), target), 1e-3f);

    rope->ResetRope();
    EXPECT_EQ(rope->ropeState, RopeState::Normal);
    EXPECT_EQ(rope->hookRope->positionCount(), 0);
    EXPECT_EQ(y.hook->parent(), y.hand);
    EXPECT_LT(eng::Distance(y.hook->transform().localPosition(), eng::Vec3(0, 0.05f, 0.1f)), 1e-5f);
    y.Frame(rope);  // an idle rope draws nothing
    EXPECT_EQ(rope->hookRope->positionCount(), 0);
}

TEST(SwingRope, PointsThatCoincideOrMeetABoxStayFinite) {
    RopeYard y;
    auto rope = y.Make(0.1f, 0);
    auto& box = y.s.Create("Box");
    box.transform().SetPosition({0.3f, 0.5f, 3});
    box.Add<eng::BoxCollider>().size = {2, 1, 1};
    // A throw onto a point right at the hand: every point coincides, and no segment has a direction.
    rope->StartThrow(y.hand->transform(), y.hand->transform().position());
    for (int i = 0; i < 10; ++i)
        y.Frame(rope);
    for (eng::Vec3 p : rope->hookRopePositions)
        ASSERT_TRUE(std::isfinite(p.x + p.y + p.z));
    // A throw through the box: the points that meet it are pushed out and bounced, then pulled taut again.
    rope->StartThrow(y.hand->transform(), {0.3f, 0.2f, 6});
    // The straight way down from the hand passes z = 3 at a height of 0.85, inside the box, whose
    // top is at 1. The throw lasts 0.1 s; the rest of the two seconds lets the rope settle.
    for (int i = 0; i < 120; ++i)
        y.Frame(rope);
    for (eng::Vec3 p : rope->hookRopePositions)
        ASSERT_TRUE(std::isfinite(p.x + p.y + p.z));
    EXPECT_LT(eng::Distance(rope->hookRopePositions.back(), y.hook->transform().position()), 1e-4f);
}

}  // namespace
}  // namespace QM_SwingSystem::test
