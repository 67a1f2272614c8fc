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

    void SetTarget(eng::Transform* newTarget) { target.Reset(newTarget); }
    void SetLocked(bool locked, eng::Color color);
};

}  // namespace Skarn
