#pragma once
// The gun's crosshair: four lines that spread with every shot and while the hero moves, and settle back; white
// when idle or aiming, another colour on a target; short hit lines that fly outward when a shot hurts something;
// and a marker on the point where the gun's line of fire is blocked.

#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Object;
class UiImage;
class UiRect;
}  // namespace eng

namespace QM_ShooterSystem {

class ShooterController;

class ShooterCrosshairController : public eng::Component {
public:
    eng::Ref<ShooterController> shooterController;  ///< Found in the scene when empty.
    bool showCrosshairOnlyWhenAiming = false;
    eng::Ref<eng::Object> crosshairUIObject;
    eng::Ref<eng::UiRect> topLine, bottomLine, leftLine, rightLine, centerDot;
    eng::Ref<eng::UiRect> topLeftHitLine, topRightHitLine, bottomLeftHitLine, bottomRightHitLine;
    eng::Ref<eng::UiRect> ObstructionHitIndicator;
    float hitIndicatorDistance = 8;     ///< Canvas units the hit lines move out.
    float hitIndicatorDuration = 0.2f;  ///< s
    float hitIndicatorTimer = 0;        ///< s left of the hit marker.
    float baseSpread = 10;              ///< Canvas units, the resting offset of the lines.
    float maxSpread = 30;
    float spreadPerShot = 8;
    float moveSpread = 15;    ///< Added to the resting offset while the hero moves.
    float recoverSpeed = 50;  ///< Canvas units per second back toward the resting offset.
    eng::Color normalColor{1, 1, 1, 1};
    eng::Color aimingColor{1, 1, 1, 1};
    eng::Color aimOnTargetColor{1, 0, 0, 1};
    float currentSpread = 10;
    bool isAiming = false;
    std::vector<eng::Ref<eng::UiImage>> crosshairLines;  ///< Top, bottom, left, right, centre dot.
    eng::Color currentAimingColor{1, 1, 1, 1};

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;

    /// The four lines (not the dot) by enableLines, the whole crosshair by showEntireCrosshair.
    void HandleCrosshairVisiblity(bool enableLines, bool showEntireCrosshair);
    void OnFire();
    void ShowHitIndicator();
    void SetCrosshairColor(eng::Color color);
    void SetAiming(bool aiming);

private:
    void OnStartAim() { SetAiming(true); }
    void OnStopAim() { SetAiming(false); }
    void OnTargetLocked();
    void OnTargetCleared();
    void PlaceLines();
    void PlaceHitLines();
    void PlaceObstructionMarker();
};

}  // namespace QM_ShooterSystem
