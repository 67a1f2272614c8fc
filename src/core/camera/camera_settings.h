#pragma once
// How the orbit camera frames the hero: distance, focus offset, follow speed, input and pitch limits. A record of
// content (one file each under core/camera/) or made by code, such as a weapon's scope view.

#include <vector>

#include "core/camera/camera_state.h"
#include "engine/data/asset.h"
#include "engine/math/math.h"
#include "engine/scene/ref.h"

namespace eng {
class Transform;
}

namespace QM_ThirdPerson {

class CameraSettings : public eng::Asset {
public:
    float distance = 2.5f;                ///< m from the focus point; 0 is a first-person view.
    eng::Vec3 framingOffset{0, 1.5f, 0};  ///< m: x along the camera's right, y up, z along its levelled up.
    float followSmoothTime = 0;           ///< The follow point moves at most this × 100 m/s; 0 does not follow.
    eng::Vec2 localRotationOffset{0, 0};  ///< deg (yaw, pitch) fixed to the target; zero orbits by input.
    float sensitivity = 1;                ///< Input factor.
    float minVerticalAngle = -45;         ///< deg; the steepest upward look.
    float maxVerticalAngle = 70;          ///< deg; the steepest downward look.
    bool invertX = false;
    bool invertY = true;
    bool enableCameraCollisions = true;              ///< Pull in when geometry is in the way.
    float minDistanceFromTarget = 0;                 ///< m; kept with the settings.
    eng::Ref<eng::Transform> overridedFollowTarget;  ///< Set by code: follow this instead of the hero.
    bool serialized = false;                         ///< Set in a record saved with its own values.

    void Describe(eng::Fields& f) override;
    /// A record never saved with its own values takes the standard look.
    void OnLoaded() override;
};

/// The settings one player state uses in place of the default ones.
struct OverrideSettings {
    CameraState state = CameraState::Locomotion;
    CameraSettings* settings = nullptr;

    void Describe(eng::Fields& f);
};

/// The settings of one camera type (first or third person).
struct CameraTypeSettings {
    CameraSettings* defaultSettings = nullptr;
    std::vector<OverrideSettings> overrideCameraSettings;  ///< The first entry for a state wins.
    float distanceSmoothTime = 0;                          ///< s
    float ShootingStateDistanceSmoothTime = 0.1f;          ///< s, in the Shooter state.
    float framingSmoothTime = 0;                           ///< s
    float ShootingStateframingSmoothTime = 0.2f;           ///< s, in the Shooter state.

    void Describe(eng::Fields& f);
    /// The first override for the state, else nullptr.
    CameraSettings* OverrideFor(CameraState state) const;
};

/// A weapon's kick of the camera.
struct RecoilInfo {
    eng::Vec2 CameraRecoilAmount{0.3f, 2};  ///< deg: yaw kick, upward pitch kick.
    float CameraRecoilDuration = 0.3f;      ///< s
    float recoilPhasePercentage = 0.2f;     ///< Share of the duration spent kicking; the rest returns.
    eng::Vec2 minRecoilAmount{0.2f, 1};     ///< deg, least per axis after randomising; zero: no minimum.

    void Describe(eng::Fields& f);
};

}  // namespace QM_ThirdPerson
