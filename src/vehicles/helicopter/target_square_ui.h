#pragma once
// One lock-on square: it sits over its target on the screen, larger the nearer the target is, and goes once the
// target is gone or switched off.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Camera;
class UiImage;
class UiRect;
}  // namespace eng

namespace Skarn {

class TargetSquareUI : public eng::Component {
public:
    float MinScale = 0.5f;
    float MaxScale = 1.5f;
    float MaxDistance = 300;  ///< m at which the square is smallest.
    eng::Ref<eng::Transform> target;
    eng::Ref<eng::Camera> mainCam;  ///< The main camera at creation.
    eng::Ref<eng::UiImage> squareImage;
    eng::Ref<eng::UiRect> rect;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnLateUpdate() override;

    /// Takes the target and goes over it on the screen straight away.
    void SetTarget(eng::Transform* newTarget);
    void SetLocked(bool locked, eng::Color color);

private:
    /// Over the target's projection through the camera in use, sized by its distance.
    void Place(const eng::Transform& t);
};

}  // namespace Skarn
