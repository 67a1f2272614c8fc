#pragma once
// One typed argument of a timed clip event.

#include <any>
#include <cstdint>
#include <string>

#include "engine/animation/clip.h"
#include "engine/animation/skeleton.h"
#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/scene/ref.h"

namespace eng {
class Component;
class Object;
class SoundClip;
}  // namespace eng

namespace QM_ThirdPerson {
class CameraSettings;
}

namespace QM_Core {

enum class ParameterType : int32_t {
    Integer = 0,
    Float = 1,
    String = 2,
    Boolean = 3,
    Vector2 = 4,
    Vector3 = 5,
    SceneObject = 6,
    HumanBodyBone = 7,
    Component = 8,
    Color = 9,
    AnimationCurve = 10,
    AudioClip = 11,
    Texture = 12,
    Material = 13,
    Sprite = 14,
    LayerMask = 15,
    Object = 16,
    CameraSettings = 17,
};
constexpr auto EnumNames(ParameterType) {
    return eng::NameList("Integer", "Float", "String", "Boolean", "Vector2", "Vector3", "SceneObject", "HumanBodyBone",
                         "Component", "Color", "AnimationCurve", "AudioClip", "Texture", "Material", "Sprite",
                         "LayerMask", "Object", "CameraSettings");
}

struct ParameterData {
    ParameterType type = ParameterType::Integer;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    bool boolValue = false;
    eng::Vec2 vector2Value{0};
    eng::Vec3 vector3Value{0};
    eng::Ref<eng::Object> sceneObjectValue;
    eng::Bone humanBodyBoneValue = eng::Bone::Hips;
    eng::Ref<eng::Component> componentValue;
    eng::Color colorValue{1, 1, 1, 1};
    eng::Curve animationCurveValue;
    eng::SoundClip* audioClipValue = nullptr;
    std::string textureValue;   ///< Name of a picture.
    std::string materialValue;  ///< Name of a material.
    std::string spriteValue;    ///< Name of an icon.
    uint32_t layerMaskValue = 0;
    eng::Ref<eng::Object> _object;
    /// A camera look read from content by its path, or set by code.
    QM_ThirdPerson::CameraSettings* cameraSettings = nullptr;
    std::string parameterName;

    /// The field `type` selects (eng::Object* and eng::Component* for references, const eng::Curve* for the
    /// curve); empty for an unknown type.
    std::any GetValue() const;
    void Describe(eng::Fields& f);
};

}  // namespace QM_Core
