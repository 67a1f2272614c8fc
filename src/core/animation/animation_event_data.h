#pragma once
// A timed event of a clip: calls a method chosen by name, with the character's object and typed arguments, then
// the callbacks bound with the content.

#include <any>
#include <string>
#include <vector>

#include "core/animation/parameter_data.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace eng {
class Clip;
class Object;
}  // namespace eng

namespace QM_Core {

struct AnimationEventData {
    float normalizedTime = 0;            ///< When it fires, as a fraction of the clip; unused at a clip's end.
    eng::Ref<eng::Object> targetObject;  ///< Nothing is called without it (or targetPath).
    /// For events kept in data assets, which cannot name a scene object: the target seen from the character's
    /// object, looked up at each firing: "." is the character itself, "Child/Grandchild" an object below it.
    /// Used only while targetObject is not set.
    std::string targetPath;
    std::string methodName;
    std::vector<ParameterData> parameters;  ///< The arguments after the character's object.
    std::vector<std::string> methodInfos;   ///< For tools.
    bool foldOut = false;
    /// The method is called on targetObject's own instance, never on a fresh one of targetName.
    bool isSceneObject = false;
    std::string targetName;  ///< The type the method is looked up on.
    eng::Clip* clip = nullptr;
    eng::Event<> boundEvent;  ///< Runs right after the method, every time the event fires.

    AnimationEventData() = default;
    AnimationEventData(const AnimationEventData& other) { *this = other; }
    AnimationEventData& operator=(const AnimationEventData& other);

    std::vector<std::any> parametersList() const;
    /// Calls the method with g first; a failure inside it is absorbed. Then raises boundEvent.
    void InvokeCustomAnimationEvent(eng::Object& g);
    void Describe(eng::Fields& f);

private:
    void CallMethod(eng::Object& g);
    eng::Object* Target(eng::Object& g) const;
};

}  // namespace QM_Core
