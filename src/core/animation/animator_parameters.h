#pragma once
// The names shared with the character's animator controllers: every controller defines parameters, states and
// layers of exactly these names. The animator addresses parameters and states by name, so the names are the ids.

#include <string_view>

namespace QM_Core {

struct AnimatorParameters {
    static constexpr std::string_view combatMode = "combatMode";
    static constexpr std::string_view isBlocking = "IsBlocking";
    static constexpr std::string_view grapplingAngle = "Grappling Angle";
    static constexpr std::string_view freeHang = "freeHang";
    static constexpr std::string_view jumpBackDirection = "jumpBackDirection";
    static constexpr std::string_view BackJumpDir = "BackJumpDir";
    static constexpr std::string_view BackJumpMode = "BackJumpMode";
    static constexpr std::string_view mirrorJump = "mirrorJump";
    static constexpr std::string_view isFalling = "isFalling";
    static constexpr std::string_view mirrorAction = "mirrorAction";
    static constexpr std::string_view SwingLeftHandIk = "SwingLeftHandIk";  ///< Curve of the swing clips.
    static constexpr std::string_view SwingRightHandIk = "SwingRightHandIk";
    static constexpr std::string_view SwingIkPriority = "SwingIkPriority";
    static constexpr std::string_view IsAiming = "IsAiming";
    static constexpr std::string_view moveAmount = "moveAmount";
    static constexpr std::string_view strafeAmount = "strafeAmount";
    static constexpr std::string_view IsGrounded = "IsGrounded";
    static constexpr std::string_view fallAmount = "fallAmount";
    static constexpr std::string_view idleType = "idleType";
    static constexpr std::string_view crouchType = "crouchType";
    static constexpr std::string_view rotation = "rotation";
    static constexpr std::string_view turnback_Mirror = "turnback Mirror";
    static constexpr std::string_view runToStopAmount = "RunToStopAmount";
    static constexpr std::string_view coverMode = "CoverMode";
};

/// Animator states played or cross-faded by name.
struct AnimationNames {
    static constexpr std::string_view SwingActions = "Swing Actions";
    static constexpr std::string_view SwingLand = "Swing Land_";  ///< A number follows.
    static constexpr std::string_view SwingClimbUp = "Swing Climb Up";
    static constexpr std::string_view SwingClimbDown = "Swing Climb Down";
    static constexpr std::string_view ShootingAim = "Shooting Aim";
    static constexpr std::string_view LocomotionToCover = "LocomotionToCover";
    static constexpr std::string_view FallTree = "FallTree";
    static constexpr std::string_view LandAndStepForward = "LandAndStepForward";
};

struct AnimatorLayerData {
    std::string_view layerName;
    int layer = 0;  ///< Index in the controller.
    float currentWeight = 0;
};

/// The layer layout of the character controllers.
struct AnimatorLayer {
    static constexpr AnimatorLayerData shootingLayer{"Shooting", 2, 0};
    static constexpr AnimatorLayerData armLayer{"Arm Layer", 1, 0};
    static constexpr AnimatorLayerData baseLayer{"Base Layer", 0, 0};
};

}  // namespace QM_Core
