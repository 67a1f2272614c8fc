#pragma once
// Taking cover. On the cover input the system looks straight ahead for a surface tall enough to hide behind; when
// there is one the hero walks to it and goes into cover: he faces the wall, crouches or stands by how tall it is,
// and slides along it with the stick (by the cover clip's root motion) while it goes on that way. The system of
// the held item keeps running, so that he can aim and shoot from cover. The cover input again leaves it.

#include <string>

#include "core/player/system_base.h"
#include "engine/input/keys.h"
#include "engine/math/math.h"
#include "engine/scene/ref.h"

namespace eng {
class Animator;
class CharacterCapsule;
}  // namespace eng

namespace QM_Core {
class LocomotionICharacter;
class PlayerController;
}  // namespace QM_Core

namespace QM_ThirdPerson {
class EnvironmentScanner;
class LocomotionController;
}  // namespace QM_ThirdPerson

namespace QM_CoverSystem {

class CoverHandler;

class CoverController : public QM_Core::SystemBase {
public:
    eng::Ref<QM_ThirdPerson::EnvironmentScanner> environmentScanner;
    eng::Ref<QM_ThirdPerson::LocomotionController> locomotionICharacter;
    eng::Ref<eng::CharacterCapsule> characterController;
    eng::Ref<QM_Core::PlayerController> playerController;
    eng::Ref<CoverHandler> coverHandler;
    eng::Ref<eng::Animator> animator;
    bool enableCover = true;
    eng::Key coverKey = eng::Key::G;
    std::string coverButton;
    float coverCheckDistance = 4;       ///< m
    float playerHeightForCover = 2.6f;  ///< Scale of the animator float "CoverType".
    bool OnlyCoverInCoverTags = false;  ///< Only objects tagged "Cover" count.
    eng::Vec3 LastCoverPosition{0};     ///< Where the hero last left cover.
    eng::Vec3 LastCoverForward{0};      ///< His facing when aiming took him out of cover.
    bool WasInCover = false;            ///< Aiming has taken him out of cover.
    bool ChaseMode = false;             ///< He walks to a cover found ahead.
    bool CustomMode = false;
    bool previousCameraAlignment = false;

    /// A chase that brings him no nearer than this (m) over chaseStallSeconds gives up.
    float chaseProgress = 0.05f;
    float chaseStallSeconds = 0.5f;  ///< s

    CoverController() { SetPriority(4); }

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnDestroy() override;

    QM_Core::SystemState State() const override { return QM_Core::SystemState::Cover; }
    void HandleUpdate() override;
    /// Root motion moves him only through the cover step's own moves.
    void HandleOnAnimatorMove(eng::Animator&) override {}
    /// A teleport or a reset takes him out of cover or off his way to it.
    void OnResetFighter() override;

    /// The cover point ahead within checkDistance m (0: coverCheckDistance), or zero when there is none.
    eng::Vec3 CheckCover(float checkDistance);
    eng::Vec3 StartChaseToCover();
    void StartCover();
    void StopCover();
    void HandleStateExit();
    void UpdateCoverAnimationAndMovement();

private:
    /// One step of the walk to cover; true once he is in cover.
    bool Chase();
    void GiveUpChase();
    float DeltaTime() const;
    eng::Vec3 Position() const;

    float chaseBest_ = 0;   ///< m, the nearest the chase has come.
    float chaseStall_ = 0;  ///< s without progress.
};

}  // namespace QM_CoverSystem
