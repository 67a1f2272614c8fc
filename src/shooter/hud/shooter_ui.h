#pragma once
// The player's shooting HUD: the magazine and reserve counters with the weapon's icon, the groups of controls
// shown with and without a gun, the grenade's fuse countdown, and the throw preview: the predicted flight of the
// grenade in the hand drawn as a line with a marker where it lands, whose far point is what a throw aims at.

#include <string>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class LineRenderer;
class Object;
class UiImage;
class UiText;
}  // namespace eng

namespace QM_ShooterSystem {

class ShooterCrosshairController;
class ShooterFighter;
class ShooterWeaponObject;
class ThrowableItem;

class ShooterUI : public eng::Component {
public:
    /// The one in play; empty once it is destroyed.
    static inline eng::Ref<ShooterUI> i;

    eng::Ref<eng::Object> AmmoCountBar;
    eng::Ref<eng::UiText> totalAmmoCount;
    eng::Ref<eng::Object> infiniteImage;
    eng::Ref<eng::UiText> loadedAmmoCount;
    std::string HandSprite = "hand-pointing-right";  ///< Icon shown with empty hands.
    eng::Ref<eng::UiText> currentWeaponImage;        ///< Shows the held weapon's icon.
    eng::Ref<eng::Object> weaponUI;                  ///< Shown while a gun is held.
    eng::Ref<eng::Object> LocomotionUI;              ///< Shown without a gun.
    eng::Ref<ShooterCrosshairController> crosshairController;
    eng::Ref<eng::Object> grenadeUI;
    eng::Ref<eng::UiImage> grenadeTimerImage;
    eng::Ref<eng::UiText> grenadeTimerText;
    eng::Ref<eng::UiText> grenadeImage;
    eng::Ref<eng::LineRenderer> trajectoryLine;
    std::string impactMarkerPrefab;
    eng::RoutineHandle grenadeTimerCoroutine;
    eng::Ref<eng::Object> impactMarker;
    eng::Vec3 cameraForwardHit{0};  ///< Where a throw aims.
    eng::Vec3 hitPoint{0};          ///< Where the preview lands.
    int linePoints = 100;           ///< Most steps of the preview.
    float timeStep = 0.025f;        ///< s a step.
    float maxTime = 10;             ///< s of flight at most.

    eng::Event<> OnGrenadeExplode;  ///< The fuse countdown ran out.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;

    void UpdateShooterUI(ShooterWeaponObject* gun);
    /// The weapon icon shows this icon of the icon font.
    void ShowWeaponIcon(const std::string& icon);
    void StartThrowableItemTimer(ThrowableItem* throwable);
    void StopGrenadeTimerUI(ThrowableItem* throwable);
    void UpdateTrajectory(eng::Object* cameraObject, ShooterFighter* fighter);
    void HideTrajectory();
    /// The top of the ballistic path from start with velocity; end is not used.
    eng::Vec3 GetAimPoint(eng::Vec3 start, eng::Vec3 end, eng::Vec3 velocity) const;
    void SetCrosshairActive(bool showLines, bool showCrosshair);
    void SetImpactMarker();
    /// The preview's points from start, stopping at the first thing it meets.
    void PredictTrajectoryWithCollision(ShooterFighter& fighter, eng::Vec3 start, eng::Vec3 velocity,
                                        std::vector<eng::Vec3>& points) const;
    bool IsTimerRunning() const { return grenadeTimerCoroutine.Running(); }

private:
    eng::Routine GrenadeTimer(ThrowableItem* throwable);
};

}  // namespace QM_ShooterSystem
