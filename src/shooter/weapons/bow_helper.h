#pragma once
// The bow's string and nocked arrow. The string is two lines from the limbs' tips to one point: its rest on the
// bow, or the drawing hand while the archer aims; after a shot it glides back rather than snapping. The loaded
// arrow lies on the rest until the archer aims, then sits on the string at the drawing hand, pointed past the bow;
// while a new arrow is brought up it turns toward the bow hand.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Animator;
class LineRenderer;
class Transform;
}  // namespace eng

namespace QM_ShooterSystem {

class ShooterWeaponObject;

class BowHelper : public eng::Component {
public:
    static constexpr float kArrowTurnRate = 300;  ///< deg/s toward the bow hand while an arrow is brought up.

    eng::Ref<eng::Transform> holdTransform;  ///< The string's rest.
    eng::Ref<eng::LineRenderer> topLine;     ///< Each half runs from its own renderer's position.
    eng::Ref<eng::LineRenderer> bottomLine;
    eng::Vec3 stringHoldingOffset{0};                               ///< m from the drawing hand, in its space.
    eng::Vec3 arrowHoldingOffset{0};                                ///< m from the drawing hand, in its space.
    eng::Vec3 arrowHoldingRotationOffsetDuringReload{110, -50, 0};  ///< deg, relative to the hand.
    eng::Ref<eng::Transform> arrowForwardReference;                 ///< What the drawn arrow points at.
    float stringSmoothing = 30;                                     ///< 1/s, the string's return while reloading.
    eng::Ref<ShooterWeaponObject> bowWeapon;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Transform> rightHandBone;
    eng::Vec3 currentStringPosition{0};

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

    /// The bow came into a hand: the wielder's animator and drawing hand are looked up.
    void OnBowEquipped();
    /// A new arrow was put on the bow: it starts in the hand's grip.
    void OnArrowSet();

private:
    void DrawString(eng::Vec3 to);
    void PlaceArrow(bool aiming, bool reloading, float dt);
};

}  // namespace QM_ShooterSystem
