/*
 * Runs an orbit camera around a standing hero and checks where the lens ends up, which settings
 * record is in force and how shakes, recoil and look input act on it. Tests change the scene, the
 * hub's state or its events, step time, and read the camera's public fields and transform. Pitch
 * is positive looking down and negative looking up, and yaws are compared through DeltaAngle where
 * they may wrap past 360. Some checks run with no frame after the call, which shows that the call
 * acts at once.
 */
#include "core/camera/camera_controller.h"

#include <gtest/gtest.h>

#include "core/player/hero_fixture.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace QM_ThirdPerson::test {
namespace {

// A hero with a camera that has its own settings for Swing and Cover; other states fall back to
// the standard record, whose distance is left at its default of 2.5.
struct OrbitScene : HeroFixture {
    CameraController* camera = nullptr;
    CameraSettings standard, swing, cover;

    OrbitScene() {
        MakeHero();
        for (CameraSettings* record : {&standard, &swing, &cover})
            record->followSmoothTime = 1;
        swing.distance = 5;
        cover.distance = 2;
        // Created inactive so that the target and settings are in place before the controller
        // starts.
        eng::Object& o = s.CreateInactive("MainCamera");
        o.Add<eng::Camera>();
        camera = &o.Add<CameraController>();
        camera->followTarget = hero->transform();
        camera->thirdPersonCamera.defaultSettings = &standard;
        camera->thirdPersonCamera.overrideCameraSettings = {{CameraState::Swing, &swing}, {CameraState::Cover, &cover}};
        o.SetActive(true);
        s.Frame();
    }
    // The point the camera orbits, 1.5 m above the hero's position; distances to the lens are
    // measured from here.
    eng::Vec3 Focus() const { return Position() + eng::kUp * 1.5f; }
    eng::Vec3 Lens() const { return camera->transform().position(); }
};

TEST(OrbitCamera, FramesTheHeroFromBehindAndTurnsBackBehindHimWhenLeftAlone) {
    OrbitScene s;
    s.s.Step(1);
    EXPECT_NEAR(eng::Distance(s.Lens(), s.Focus()), 2.5f, 0.01f);
    EXPECT_LT(s.Lens().z, s.Position().z) << "behind him";

    s.locomotion->SetPosition(s.Position(), eng::AngleAxis(90, eng::kUp));
    // Moved away from the resting pitch of 20, so that the return of the pitch can be seen as well
    // as that of the yaw.
    s.camera->targetRotationX = -30;
    // With the first second this makes about 1.5 s without input, still short of the 2 s after
    // which the camera turns back.
    s.s.Step(0.5);
    EXPECT_NEAR(s.camera->rotationY, 0, 1) << "not before 2 s without input";
    s.s.Step(4);
    EXPECT_NEAR(eng::DeltaAngle(s.camera->rotationY, s.hero->transform().eulerAngles().y), 0, 2);
    EXPECT_NEAR(s.camera->rotationX, 20, 1.5f);
    EXPECT_LT(eng::Angle(eng::Flat(s.camera->transform().forward()), eng::Vec3(1, 0, 0)), 3) << "looking his way";
}

TEST(OrbitCamera, PullsInBeforeAWallAndGoesBackOutWhenItIsGone) {
    OrbitScene s;
    s.s.Step(0.5);
    // The wall's near face is at z = -1.1 + 0.1 = -1.0, well inside the usual 2.5 m, so the camera
    // has to come in.
    eng::Object& wall = s.Block("Wall", {0, 1.5f, -1.1f}, {10, 6, 0.2f});
    s.s.Step(0.3);
    EXPECT_TRUE(s.camera->blocked);
    EXPECT_GE(s.camera->targetDistance, 0.5f);
    EXPECT_LE(s.camera->targetDistance, 1.0f);
    EXPECT_NEAR(s.camera->currDistance, s.camera->targetDistance, 0.02f) << "reached within the occluded smoothing";
    EXPECT_GT(s.Lens().z, -1.01f) << "on his side of the wall, but for the near plane";

    s.s.world.Destroy(wall);
    s.s.Step(1);
    EXPECT_FALSE(s.camera->blocked);
    EXPECT_NEAR(s.camera->currDistance, 2.5f, 0.01f);
}

TEST(OrbitCamera, NeverComesCloserThanHalfAMetre) {
    OrbitScene s;
    // The near face is at z = -0.2 + 0.05 = -0.15, which leaves less room than half a metre, so
    // the least distance has to win over the wall.
    s.Block("Wall", {0, 1.5f, -0.2f}, {10, 6, 0.1f});
    s.s.Step(0.5);
    EXPECT_NEAR(s.camera->currDistance, 0.5f, 0.01f);
}

TEST(OrbitCamera, TakesTheSettingsOfThePlayersState) {
    struct Case {
        QM_Core::SystemState state;
        float distance;
    };
    // Zipline and Sliding have no record of their own in this scene, so they must give the
    // standard 2.5.
    for (Case c : {Case{QM_Core::SystemState::Swing, 5}, Case{QM_Core::SystemState::Cover, 2},
                   Case{QM_Core::SystemState::Zipline, 2.5f}, Case{QM_Core::SystemState::Sliding, 2.5f}}) {
        OrbitScene s;
        s.hub->CurrentSystemState = c.state;
        s.s.Step(1);
        EXPECT_FLOAT_EQ(s.camera->settings->distance, c.distance) << int(c.state);
        EXPECT_NEAR(s.camera->currDistance, c.distance, 0.02f) << int(c.state);
    }
}

TEST(OrbitCamera, ForcedSettingsHoldUntilReleased) {
    OrbitScene s;
    CameraSettings scope;
    scope.distance = 1;
    scope.followSmoothTime = 1;
    // The camera keeps the address it is given, as the checks below show, so the record has to
    // stay alive while it is in force.
    s.hub->SetCustomCameraState.Raise(&scope);
    s.s.Step(0.5);
    EXPECT_EQ(s.camera->settings, &scope);
    s.hub->CurrentSystemState = QM_Core::SystemState::Swing;
    s.s.Step(0.2);
    EXPECT_EQ(s.camera->settings, &scope) << "a change of state does not end it";
    // Releasing acts within the call, with no frame between, and goes to the record of the state
    // set meanwhile instead of the one in force before the scope.
    s.hub->SetCustomCameraState.Raise(nullptr);
    EXPECT_EQ(s.camera->settings, &s.swing);
}

// A scope look (no distance, on a point of the gun) and a look fixed to the target's own turn: the lens sits on
// the point, or behind it at the least distance when collisions are on, shifted sideways by the whole offset.
TEST(OrbitCamera, AScopeOrFixedLookShiftsSidewaysByItsWholeOffset) {
    struct Case {
        const char* what;
        float distance;
        eng::Vec2 fixedTurn;  // yaw, pitch offsets from the target's; zero orbits
        bool collisions;
        float back;  // m behind the point along the view
    } cases[] = {
        {"scope", 0, {0, 0}, false, 0},
        {"scope, collisions on", 0, {0, 0}, true, 0.5f},
        {"fixed to the target", 2, {30, 10}, false, 2},
    };
    // With collisions on, a distance of 0 is raised to the least distance, so back is 0.5 in the
    // second case and 0 in the first.
    for (const Case& c : cases) {
        OrbitScene s;
        s.s.Step(0.5);
        eng::Object& point = s.s.Create("ScopeTarget");
        point.transform().SetPosition({0, 1.6f, 0.3f});
        CameraSettings look;
        look.distance = c.distance;
        look.followSmoothTime = 1;
        look.framingOffset = {0.3f, 0, 0};
        look.localRotationOffset = c.fixedTurn;
        look.enableCameraCollisions = c.collisions;
        look.overridedFollowTarget = &point.transform();
        s.hub->SetCustomCameraState.Raise(&look);
        s.s.Step(1);
        const eng::Transform& lens = s.camera->transform();
        // Built from the lens's own axes, so the position check holds whichever way the camera has
        // come to face.
        const eng::Vec3 expected =
            point.transform().position() - lens.forward() * c.back + lens.right() * look.framingOffset.x;
        EXPECT_LT(eng::Distance(lens.position(), expected), 0.01f) << c.what;
        // An orbiting look has no set direction to compare. The point itself is not turned, so the
        // fixed look must end at pitch 10 and yaw 30.
        if (c.fixedTurn.x != 0 || c.fixedTurn.y != 0) {
            const eng::Vec3 turn = lens.eulerAngles();
            EXPECT_NEAR(turn.x, c.fixedTurn.y, 0.1f) << c.what;
            EXPECT_NEAR(eng::DeltaAngle(turn.y, point.transform().eulerAngles().y + c.fixedTurn.x), 0, 0.1f) << c.what;
        }
    }
}

TEST(OrbitCamera, SnapsBehindTheHeroAfterATeleportWithNoLagLeft) {
    OrbitScene s;
    s.s.Step(1);
    s.hero->transform().SetPose({20, 0, 20}, eng::AngleAxis(180, eng::kUp));
    // No frame runs between the teleport and the checks, so the snap itself has to place the lens.
    s.camera->SnapCameraToPlayer();
    EXPECT_NEAR(eng::Distance(s.Lens(), s.Focus()), 2.5f, 0.001f);
    EXPECT_FLOAT_EQ(s.camera->rotationX, 20);
    EXPECT_GT(s.Lens().z, 20) << "behind him as he faces -z";
    // A frame of ordinary following must not pull the lens away again, as leftover smoothing
    // would.
    s.s.Frame();
    EXPECT_NEAR(eng::Distance(s.Lens(), s.Focus()), 2.5f, 0.01f);
}

TEST(OrbitCamera, APauseAndTheFrameAfterItPlaceNothingYetAChangedTypeIsToldEachFrame) {
    OrbitScene s;
    s.s.Step(0.5);
    int told = 0;
    s.hub->OnCameraTypeChanged.Add([&told](QM_Core::QMCameraType) { ++told; });
    s.camera->CameraType = QM_Core::QMCameraType::FirstPerson;
    s.s.world.time().timeScale = 0;
    eng::Vec3 before = s.Lens();
    // A new type counts as told only once a frame places the camera, so frames that place nothing
    // repeat it: three paused and one after make 4, the placing frame makes 5, and then it stops.
    s.s.Frames(3);
    s.s.world.time().timeScale = 1;
    s.s.Frame();
    EXPECT_EQ(s.Lens(), before);
    EXPECT_EQ(told, 4);
    s.s.Frame();
    EXPECT_EQ(told, 5) << "the placing frame tells it once more";
    s.s.Frame();
    EXPECT_EQ(told, 5);
}

TEST(OrbitCamera, ALandingShakesTheCameraUnlessShakesAreHeldOff) {
    OrbitScene s;
    s.hub->OnLand.Raise(0.01f, 1);
    EXPECT_FLOAT_EQ(s.camera->CameraShakeDuration, 1);
    // Runs past the 1 s shake. The countdown may end slightly below zero, hence the check for at
    // most zero.
    s.s.Step(1.2);
    EXPECT_LE(s.camera->CameraShakeDuration, 0);
    s.hub->PreventCameraShake = true;
    s.hub->OnStartCameraShake.Raise(0.5f, 1);
    EXPECT_LE(s.camera->CameraShakeDuration, 0);
}

/// Stands in for the player's look input after the input manager has sampled it.
class LookFeed : public eng::Component {
public:
    LocomotionInputManager* input = nullptr;
    eng::Vec2 perFrame{0};
    // Set anew on each update, so the same amount arrives every frame, like a steady drag.
    void OnUpdate() override { input->SetCameraInput(perFrame); }
};

TEST(OrbitCamera, LookInputFasterThan2000ASecondIsCutTo500) {
    struct Case {
        float rate;  // input units a second
        float passed;
    };
    // At 3000 a second the input counts as 500, giving 500 / 60 * 0.8 = 6.67 for the frame; 1999
    // passes whole and gives 26.65.
    for (Case c : {Case{3000, 500}, Case{1999, 1999}}) {
        OrbitScene s;
        auto& feed = s.hero->Add<LookFeed>();
        feed.input = s.input;
        feed.perFrame = {c.rate / 60, 0};
        // Cleared so that the velocity after the frame comes from this input alone.
        s.camera->rotVelocityY = 0;
        s.s.Frame();
        // One frame's input, less a fifth for the orbit's damping at 60 frames a second.
        EXPECT_NEAR(s.camera->rotVelocityY, c.passed / 60 * 0.8f, 0.01f) << c.rate;
    }
}

TEST(OrbitCamera, TurnsTowardAPointAskedForUnlessThePlayerIsTurningIt) {
    OrbitScene s;
    auto& feed = s.hero->Add<LookFeed>();
    feed.input = s.input;
    s.s.Step(1);
    // No frame runs inside the loop, so the cases share this lens position; their angles hold only
    // as long as the calls turn the camera without moving it.
    const eng::Vec3 lens = s.Lens();
    struct Case {
        eng::Vec3 offset;  // from the lens
        float pitch, yaw;
    } cases[] = {
        {{0, 1, 2}, -26.57f, 0},     // above ahead: looks up
        {{0, 10, 1}, -45, 0},        // too steep: held at the upward limit
        {{-3, -1, 0}, 18.43f, 270},  // down to the left
    };
    // Pitch is the angle above or below level: atan(1 / 2) = 26.57 up, atan(1 / 3) = 18.43 down.
    // The second point would need about 84 degrees up and is held at 45.
    for (const Case& c : cases) {
        s.camera->CameraLookAtPoint(lens + c.offset);
        EXPECT_NEAR(s.camera->rotationX, c.pitch, 0.01f) << c.offset.y;
        EXPECT_NEAR(s.camera->targetRotationY, c.yaw, 0.01f) << c.offset.y;
        const eng::Vec3 wanted = eng::Euler(eng::Vec3(c.pitch, c.yaw, 0)) * eng::kForward;
        EXPECT_LT(eng::Angle(s.camera->transform().forward(), wanted), 0.1f) << "turned at once";
    }
    feed.perFrame = {0.2f, 0};
    s.s.Frame();
    // Read after the drag's own frame, since that frame turns the yaw too; the call that follows
    // must then leave it unchanged.
    const float yaw = s.camera->targetRotationY;
    s.camera->CameraLookAtPoint(lens + eng::Vec3(0, 0, 5));
    EXPECT_FLOAT_EQ(s.camera->targetRotationY, yaw) << "the player's drag wins";
}

TEST(OrbitCamera, RecoilKicksUpAndComesBack) {
    OrbitScene s;
    s.s.Step(0.5);
    float rest = s.camera->targetRotationX;
    // A default RecoilInfo is enough, because the kick is raised to at least 1 whatever the record
    // asks for.
    s.hub->CameraRecoil.Raise(RecoilInfo{});
    EXPECT_GE(s.camera->GlobalRecoilInfo().CameraRecoilAmount.y, 1) << "the least kick";
    // A few frames catch the kick while it is under way; the full second after it lets the pitch
    // come back to where it was before.
    s.s.Frames(4);
    EXPECT_LT(s.camera->targetRotationX, rest - 0.2f) << "the pitch kicks upward";
    s.s.Step(1);
    EXPECT_NEAR(s.camera->targetRotationX, rest, 0.2f);
}

}  // namespace
}  // namespace QM_ThirdPerson::test
