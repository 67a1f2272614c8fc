#pragma once
// What the player manager asks of the hero's own components and of the city's entries, found on the objects it is
// given. A component that does one of these jobs implements the interface; with none found, the step is skipped
// (a teleport then moves the transform alone).

#include "engine/math/math.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

namespace QM_Core {
class Damagable;
}

/// The traffic and pedestrian systems' scene entries: the point they treat as the player.
class IPlayerTargetUser {
public:
    virtual ~IPlayerTargetUser() = default;
    virtual void SetPlayerTarget(eng::Transform* target) = 0;
};

/// The HUD's health bar.
class IHealthBinding {
public:
    virtual ~IHealthBinding() = default;
    virtual void SetDamagable(QM_Core::Damagable* damagable) = 0;
};

/// The hero's movement.
class IHeroMover {
public:
    virtual ~IHeroMover() = default;
    /// A teleport that also resets the movement's state.
    virtual void SetPosition(eng::Vec3 position, eng::Quat rotation) = 0;
    virtual void SnapToEdgeCrouch() = 0;
};

/// The hero's orbit camera.
class ICameraSnap {
public:
    virtual ~ICameraSnap() = default;
    virtual void SnapCameraToPlayer() = 0;
};

/// The hero's held items.
class IItemCycler {
public:
    virtual ~IItemCycler() = default;
    virtual void NextItem() = 0;
    virtual void PreviousItem() = 0;
};

/// The vehicle switch's cameras.
class IPlayerCameras {
public:
    virtual ~IPlayerCameras() = default;
    /// The hero camera's object, which carries the hero's orbit camera.
    virtual eng::Object* SuperHeroCamera() = 0;
};
