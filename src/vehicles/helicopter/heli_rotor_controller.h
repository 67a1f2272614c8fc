#pragma once
// Spins a rotor about one of its local axes at the speed the helicopter's engine gives it.

#include <cstdint>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace Skarn {

class HeliRotorController : public eng::Component {
public:
    enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };
    static constexpr float kMaxSpeed = 3000;  ///< Degrees a second.

    bool InverceRotate = false;  ///< Turns the other way.
    Axis RotateAxis = Axis::X;
    float rotateDegree = 0;       ///< Degrees about the axis, within -360..360.
    eng::Vec3 OriginalRotate{0};  ///< Local Euler angles at start, degrees.

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;

    float RotarSpeed() const { return rotarSpeed_; }
    /// Degrees a second, kept within 0..3000.
    void SetRotarSpeed(float degreesPerSecond);

private:
    float rotarSpeed_ = 0;
};

constexpr auto EnumNames(HeliRotorController::Axis) {
    return eng::NameList("X", "Y", "Z");
}

}  // namespace Skarn
