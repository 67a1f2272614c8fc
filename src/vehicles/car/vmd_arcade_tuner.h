#pragma once
// Gives a car the game's arcade handling when the scene starts: engine, top speed, steering, the two assists, the
// body's mass and damping, and the tyres' grip.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class RigidBody;
}

class VmdCarController;

class VMD_ArcadeTuner : public eng::Component {
public:
    eng::Ref<VmdCarController> car;  ///< On the same object; found at creation.
    eng::Ref<eng::RigidBody> rb;     ///< On the same object; found at creation.
    float engineTorque = 5000;       ///< N·m.
    float maxSpeed = 150;            ///< km/h.
    float steerAngle = 40;           ///< Degrees.
    float highSpeedSteerAngle = 18;  ///< Degrees.
    float steerHelper = 1;
    float tractionHelper = 0.9f;
    float mass = 1000;         ///< kg.
    float drag = 0.15f;        ///< 1/s.
    float angularDrag = 0.8f;  ///< 1/s.
    float forwardStiffness = 0.85f;
    float sidewaysStiffness = 0.8f;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void ApplyArcadeSettings();
};
