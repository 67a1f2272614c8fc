#pragma once
// Ties the rigid body on this object to another body, or to the world. The two bodies no longer collide.

#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace eng {

class RigidBody;
struct PhysicsWorld;
struct JointSlot;

enum class JointKind {
    Fixed,  ///< No relative motion.
    Hinge,  ///< Turns about the axis only.
    Ball,   ///< Swings in a cone about the axis and twists about it.
};
constexpr auto EnumNames(JointKind) {
    return NameList("Fixed", "Hinge", "Ball");
}

class Joint : public Component {
public:
    JointKind kind = JointKind::Ball;
    Ref<RigidBody> connectedBody;  ///< Empty: the joint holds to the world.
    Vec3 anchor{0};                ///< In this object's space, m.
    Vec3 axis{1, 0, 0};            ///< In this object's space.
    bool useLimits = false;
    float lowerAngle = -45;  ///< Hinge, degrees.
    float upperAngle = 45;   ///< Hinge, degrees.
    float swingLimit = 45;   ///< Ball: half-angle of the cone, degrees.
    float twistLimit = 30;   ///< Ball: each way, degrees.

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Builds the constraint once both bodies are in the simulation; the physics calls this before each step,
    /// with this joint's own record.
    void Connect(PhysicsWorld& world, JointSlot& slot);

private:
    bool refused_ = false;  ///< Said once, not every step.
};

}  // namespace eng
