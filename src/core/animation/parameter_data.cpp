/*
 * Holds one argument of an animation event: the type field selects which value is handed out,
 * wrapped in std::any. The receiver must cast to exactly the type stored, so changing a field's
 * type also changes what receivers have to name.
 */
#include "core/animation/parameter_data.h"

#include "core/camera/camera_settings.h"
#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace QM_Core {

std::any ParameterData::GetValue() const {
    switch (type) {
        case ParameterType::Integer:
            return intValue;
        case ParameterType::Float:
            return floatValue;
        case ParameterType::String:
            return stringValue;
        case ParameterType::Boolean:
            return boolValue;
        case ParameterType::Vector2:
            return vector2Value;
        case ParameterType::Vector3:
            return vector3Value;
        case ParameterType::SceneObject:
            // Object references are handed out as raw pointers. An unset one gives an any that
            // holds a null pointer, not an empty any, so has_value() is still true and the pointer
            // itself must be tested.
            return sceneObjectValue.Get();
        case ParameterType::HumanBodyBone:
            return humanBodyBoneValue;
        case ParameterType::Component:
            return componentValue.Get();
        case ParameterType::Color:
            return colorValue;
        case ParameterType::AnimationCurve:
            // This is the address of the member, so it is valid only while this ParameterData
            // lives and stays in place; growing the vector that holds it can leave the pointer
            // dangling.
            return &animationCurveValue;
        case ParameterType::AudioClip:
            return audioClipValue;
        case ParameterType::Texture:
            return textureValue;
        case ParameterType::Material:
            return materialValue;
        case ParameterType::Sprite:
            return spriteValue;
        case ParameterType::LayerMask:
            return layerMaskValue;
        case ParameterType::Object:
            return _object.Get();
        case ParameterType::CameraSettings:
            return cameraSettings;
    }
    // Reached only when type holds a number outside the cases above; the result is then an empty
    // any.
    return {};
}

// The value fields are described whatever the type is, so those not selected are kept too.
void ParameterData::Describe(eng::Fields& f) {
    f("type", type);
    f("intValue", intValue);
    f("floatValue", floatValue);
    f("stringValue", stringValue);
    f("boolValue", boolValue);
    f("vector2Value", vector2Value);
    f("vector3Value", vector3Value);
    f("sceneObjectValue", sceneObjectValue);
    f("humanBodyBoneValue", humanBodyBoneValue);
    f("componentValue", componentValue);
    f("colorValue", colorValue);
    f("animationCurveValue", animationCurveValue);
    f("audioClipValue", audioClipValue);
    f("textureValue", textureValue);
    f("materialValue", materialValue);
    f("spriteValue", spriteValue);
    f("layerMaskValue", layerMaskValue);
    f("_object", _object);
    f("cameraSettings", cameraSettings);
    f("parameterName", parameterName);
}

}  // namespace QM_Core
