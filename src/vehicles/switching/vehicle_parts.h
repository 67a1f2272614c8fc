#pragma once
// What the motorbike's, the aeroplane's and the helicopter's drive sources and handlers call on the packages that
// drive them: each package's component implements its interface, and a drive source finds it through a reference
// of the interface's type. A reference left empty skips its step.

namespace eng {
class Animator;
class AudioSource;
class Component;
class Transform;
}  // namespace eng

/// The motorbike's model.
class IBikeModel {
public:
    virtual ~IBikeModel() = default;
    /// The engine's loop, or nullptr.
    virtual eng::AudioSource* EngineSound() = 0;
    /// The camera the bike turns its rider's view with.
    virtual void SetCameraController(eng::Component* camera) = 0;
};

/// The rider's crash ragdoll on the bike.
class IBikeRagdoll {
public:
    virtual ~IBikeRagdoll() = default;
    virtual void SetCharacterAnimator(eng::Animator* animator) = 0;
};

/// The bike's input.
class IBikeInput {
public:
    virtual ~IBikeInput() = default;
};

/// The rider's animation on a seated bike avatar.
class IBikeRider {
public:
    virtual ~IBikeRider() = default;
    virtual void SetBikeController(IBikeModel* bike) = 0;
    /// The animator on the rider's object.
    virtual eng::Animator* RiderAnimator() = 0;
};

/// A bike's pose targets for its rider.
class IBikePoseTargets {
public:
    virtual ~IBikePoseTargets() = default;
    virtual void AssignTargetsToController(IBikeRider& rider) = 0;
};

/// The bike's follow camera.
class IFollowCamera {
public:
    virtual ~IFollowCamera() = default;
    virtual void SetFollowTarget(eng::Transform* target) = 0;
};

/// The aeroplane's flight model.
class IAirplaneFlight {
public:
    virtual ~IAirplaneFlight() = default;
    /// The pilot is aboard: the engine starts.
    virtual void GetOn() = 0;
    /// The pilot left: the engine stops.
    virtual void Leave() = 0;
};

/// An aircraft's guns.
class IVehicleGuns {
public:
    virtual ~IVehicleGuns() = default;
    virtual bool HasMachineGun() const = 0;
    virtual bool HasMissileSystem() const = 0;
};
