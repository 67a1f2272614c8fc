#pragma once
// The hero's airborne speed guard, found on his object. Movement tells it about teleports, so that a jump across
// the map is not measured as speed; a system about to push the hero asks it to take speed off first.

class IVelocityGuard {
public:
    virtual ~IVelocityGuard() = default;
    /// Measuring starts again from the present position.
    virtual void Reset() = 0;
    /// Takes a fifth of the measured velocity off this frame's motion, above 1 m/s.
    virtual void ResetVelocityBeforeForce() = 0;
};
