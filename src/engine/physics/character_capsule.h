#pragma once
// An upright capsule moved by the game, not by forces: each Move sweeps it along the motion, stepping up low
// obstacles, sliding along what it meets, and never climbing slopes steeper than the limit. It adds no gravity
// and has no least distance; pushed into the ground or a corner it stays put. It is a collider for queries and
// triggers, and the layer matrix decides what it collides with.

#include <cstdint>

#include "engine/physics/collider.h"

namespace eng {

struct RaycastHit;

enum CollisionFlags : uint32_t {
    kCollidedNone = 0,
    kCollidedSides = 1 << 0,
    kCollidedAbove = 1 << 1,
    kCollidedBelow = 1 << 2,
};

class CharacterCapsule : public Collider {
public:
    float height = 2;            ///< End to end, m; never less than twice the radius.
    float radius = 0.5f;         ///< m.
    float slopeLimit = 45;       ///< Steepest walkable ground, degrees.
    float stepOffset = 0.3f;     ///< Highest step climbed without jumping, m.
    float skinWidth = 0.01f;     ///< Gap kept to what it touches, m.
    uint32_t excludeLayers = 0;  ///< Layers it passes through, on top of the layer matrix.

    void Describe(Fields& fields) override;
    ShapeDesc Shape() const override;

    /// Moves by `motion` (m) and reports what it touched.
    uint32_t Move(Vec3 motion);
    bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
    uint32_t collisionFlags() const { return flags_; }
    /// Of the last move: distance over the frame's time, m/s; zero when the frame took no time.
    Vec3 velocity() const { return velocity_; }

    /// Rebuilds the capsule when its height, radius or centre changed; the physics calls this itself.
    void RefreshShape();

protected:
    Vec3 LocalClosestPoint(Vec3 local) const override;

private:
    bool Sweep(Vec3 position, Vec3 direction, float distance, RaycastHit& hit);
    void Recover(Vec3& position);
    /// `stepTop`: the highest point, in world y, that the side pass may treat as ground.
    Vec3 Slide(Vec3 position, Vec3 motion, uint32_t& flags, bool wallsBlock, float stepTop);
    Vec3 MoveOnce(Vec3 position, Vec3 side, float vertical, bool stepping, uint32_t& flags, bool& steppedOntoSteep);
    bool Walkable(Vec3 normal) const;
    Vec3 SurfaceUnder(Vec3 position, const RaycastHit& contact);
    uint32_t Mask() const;

    uint32_t flags_ = 0;
    Vec3 velocity_{0};
};

}  // namespace eng
