#pragma once
// A simulated body. Its colliders are those on its object and on descendants that have no body of their own;
// together they form one compound that follows their transforms. The switches below may be flipped at run time:
// the physics reads them before every step.

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace eng {

struct BodySlot;

enum class ForceMode {
    Force,           ///< N, over the step.
    Acceleration,    ///< m/s², over the step, whatever the mass.
    Impulse,         ///< N·s, at once.
    VelocityChange,  ///< m/s, at once, whatever the mass.
};

class RigidBody;
BodySlot* SlotOf(const RigidBody&);

class RigidBody : public Component {
public:
    float mass = 1;             ///< kg.
    float drag = 0;             ///< Linear damping rate, 1/s: v /= 1 + drag·dt each step.
    float angularDrag = 0.05f;  ///< Angular damping rate, 1/s.
    bool useGravity = true;
    bool isKinematic = false;     ///< Moved only by its transform; pushes dynamic bodies, is not pushed.
    bool freezeRotation = false;  ///< The solver turns it no more.
    bool continuous = false;      ///< Swept collision, for fast projectiles.
    bool interpolate = false;     ///< Drawn between the last two steps instead of at the last one.
    uint32_t excludeLayers = 0;   ///< Layers it passes through, on top of the layer matrix; read as pairs are found.

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;  ///< World axes, degrees per second.
    void SetAngularVelocity(Vec3 degreesPerSecond);
    /// The centre of mass in world space.
    Vec3 worldCenterOfMass() const;
    /// Velocity of the body's material at a world point.
    Vec3 GetPointVelocity(Vec3 point) const;
    bool IsSleeping() const;
    void WakeUp();

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);  ///< Along the body's axes.
    void AddForceAtPosition(Vec3 force, Vec3 point, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);  ///< N·m (Force), or rad/s² etc.
    void AddRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
    /// A push away from `center`, fading linearly to nothing at `radius` (0: no fading); `upwards` lowers the
    /// centre by that many metres so that the push also lifts.
    void AddExplosionForce(float force, Vec3 center, float radius, float upwards = 0,
                           ForceMode mode = ForceMode::Force);

    /// Kinematic bodies: reach this pose at the next step, pushing what is in the way.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

private:
    friend struct PhysicsWorld;
    friend BodySlot* SlotOf(const RigidBody&);
    /// The simulation's body, joining it first if it was enabled since the last step.
    BodySlot* Slot() const;
    friend class Physics;
    BodySlot* slot_ = nullptr;
};

}  // namespace eng
