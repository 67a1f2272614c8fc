#pragma once
// What a foot stood on, as the step effects match it: the floor's material and texture names and its tag.

#include <string>

namespace eng {
class Collider;
class Transform;
}  // namespace eng

namespace QM_ThirdPerson {

class FootStepEffects;

struct FloorStepData {
    std::string materialName;  ///< Lower case; empty when the floor draws no material.
    std::string textureName;   ///< As stored; empty when the material has no texture.
    std::string tag;
    FootStepEffects* stepEffects = nullptr;

    FloorStepData() = default;
    /// Reads the floor. With onlyTakeTag only the tag is read.
    FloorStepData(eng::Transform& foot, FootStepEffects* effects, eng::Transform& ground, eng::Collider& floorCollider,
                  bool onlyTakeTag = false);
};

}  // namespace QM_ThirdPerson
