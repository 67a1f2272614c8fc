#pragma once
// Health and breath of one Damagable as two filled images and an optional number: the player's bar on the HUD,
// and the bar over an enemy. Drops ease down at one full bar a second of game time; rises show at once.

#include "common/ports/hero_parts.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace eng {
class Camera;
class Canvas;
class UiImage;
class UiText;
}  // namespace eng

namespace QM_Core {
class Damagable;
}

namespace QM_ThirdPerson {

class HPBar final : public eng::Component, public IHealthBinding {
public:
    static constexpr float kHideAfterDeath = 1;  ///< Real s between the bar emptying and hiding.

    eng::Ref<QM_Core::Damagable> damagable;
    eng::Ref<eng::UiImage> breathBarImg;
    eng::Ref<eng::UiText> healthTxt;
    bool lookAtCamera = true;  ///< Turn with the camera every frame, for a bar in the world.
    eng::Ref<eng::UiImage> healthBarImg;
    /// The shown fill, 0..1, after each eased change of health.
    eng::Event<float> OnHealthUpdated;
    /// Once when the shown health ends at 0.
    eng::Event<> OnDead;
    float currentFillAmountHealth = 1;
    float currentFillAmountBreath = 1;
    eng::Ref<eng::Canvas> canvas;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

    void SetDamagable(QM_Core::Damagable* newDamagable) override;
    void ControlHealthBar();
    void ControlBreathBar();
    bool isDead() const { return isDead_; }

private:
    void Subscribe();
    void Unsubscribe();
    void WriteHealth();
    void WriteBreath();
    void ShowNumber();
    float HealthFraction() const;
    float BreathFraction() const;
    eng::Routine HealthRoutine();
    eng::Routine BreathRoutine();

    eng::Ref<eng::Camera> cam_;
    eng::RoutineHandle healthCoroutine_;
    eng::RoutineHandle breathCoroutine_;
    bool isDead_ = false;
};

}  // namespace QM_ThirdPerson
