#pragma once
// A bundle of cash lying in the street, bobbing. The hero on foot collects it by walking through it, once it has
// lain a second; left alone it goes back to the pool after its lifetime.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Collider;
}

namespace OpenWorldZorv {

class Sound;

class CashPickup : public eng::Component {
public:
    static constexpr float kColliderDelay = 1;  ///< s of game time before it can be collected.

    int minCash = 10;
    int maxCash = 50;        ///< Inclusive.
    float lifetime = 10;     ///< s of game time.
    float bobSpeed = 2;      ///< rad/s
    float bobHeight = 0.2f;  ///< m
    Sound* CollectedSound = nullptr;
    float timer = 0;  ///< s of lifetime left.
    eng::Vec3 startPos{0};
    bool isActive = false;  ///< Out in the world and not yet collected.
    eng::Ref<eng::Collider> col;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnTriggerEnter(eng::Collider& other) override;

    void ReturnToPool();

private:
    eng::Routine EnableColliderLater();
};

}  // namespace OpenWorldZorv
