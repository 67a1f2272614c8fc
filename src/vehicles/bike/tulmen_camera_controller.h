#pragma once
// The bike's own camera switcher: one of its virtual cameras is live at a time, C or its button steps to the
// next, and with speed the lens widens and, past a threshold, the view shakes.

#include <vector>

#include "engine/input/keys.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Tulmen_Pro {

class TulmenBikeController;
class UiButton_TLM_Pro;
class VirtualCamera;

class CameraController : public eng::Component {
public:
    std::vector<eng::Ref<VirtualCamera>> cameras;
    eng::Ref<TulmenBikeController> bikeController;
    float speedThresholdForShake = 50;  ///< m/s.
    float shakeAmplitude = 1.2f;        ///< Noise amplitude gain at full shake.
    float shakeFrequency = 2;           ///< Noise frequency gain at full shake.
    eng::Key switchCameraKey = eng::Key::C;
    eng::Ref<UiButton_TLM_Pro> switchCameraButton;
    float minFOV = 60, maxFOV = 80;  ///< Degrees at rest and at top speed.
    float FOV_smoother = 5;          ///< 1/s.
    int currentCameraIndex = 0;
    bool isShaking = false;
    float smoothFOV = 60;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void SwitchCamera();
    void SetCameratarget(eng::Transform* follow, eng::Transform* lookAt);
    void resetCameratarget();
    static std::string RemovePrefix(const std::string& name, const std::string& prefix);
    /// Names this object after the bike it watches.
    void NameAfterBike();

private:
    void Shake(float speed);
    void StopShaking();
    VirtualCamera* Current() const;

    std::vector<eng::Ref<eng::Transform>> initialCameraFollowTargets_, initialCameraLookAtTargets_;
};

}  // namespace Tulmen_Pro
