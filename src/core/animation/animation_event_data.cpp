/*
 * Runs a timed clip event: finds the object it points at, calls a method there by name through the
 * types registered in TypeCache, then raises the handlers bound to the event. The object passed in
 * is the root for path lookups and is also handed to the method, along with the stored parameters
 * as arguments.
 */
#include "core/animation/animation_event_data.h"

#include <exception>

#include "core/animation/type_cache.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"

namespace QM_Core {

AnimationEventData& AnimationEventData::operator=(const AnimationEventData& other) {
    if (this == &other) return *this;
    normalizedTime = other.normalizedTime;
    targetObject = other.targetObject;
    targetPath = other.targetPath;
    methodName = other.methodName;
    parameters = other.parameters;
    methodInfos = other.methodInfos;
    foldOut = other.foldOut;
    isSceneObject = other.isSceneObject;
    targetName = other.targetName;
    clip = other.clip;
    boundEvent.bindings = other.boundEvent.bindings;  // Handlers belong to their owners; bindings are data.
    return *this;
}

std::vector<std::any> AnimationEventData::parametersList() const {
    std::vector<std::any> values;
    values.reserve(parameters.size());
    for (const ParameterData& p : parameters)
        values.push_back(p.GetValue());
    return values;
}

// The named method runs before the bound handlers. They are raised even when no target or method
// was found, or when the method threw a std::exception, since CallMethod returns normally in those
// cases.
void AnimationEventData::InvokeCustomAnimationEvent(eng::Object& g) {
    CallMethod(g);
    boundEvent.Raise();
}

// A direct reference wins over the path. The path is used only if no reference was ever set, and
// "." stands for g itself.
eng::Object* AnimationEventData::Target(eng::Object& g) const {
    if (eng::Object* target = targetObject.Get()) return target;
    if (targetObject.WasSet() || targetPath.empty()) return nullptr;  // A destroyed target is not looked for.
    if (targetPath == ".") return &g;
    return g.Find(targetPath);
}

void AnimationEventData::CallMethod(eng::Object& g) {
    eng::Object* target = Target(g);
    if (!target || methodName.empty()) return;
    const EventTargetType* type = targetName.empty() ? nullptr : TypeCache::FindTypeByName(targetName);
    const std::vector<std::any> args = parametersList();
    auto call = [&](const EventInvoker& invoke, void* instance) {
        try {
            invoke(instance, g, args);
        } catch (const std::exception&) {
            // A failing event method must not stop the clip.
        }
    };
    // With a known type and no scene object, the method runs on an instance that withFresh
    // supplies for this call. The target is not used then, though it must still have been found
    // above.
    if (type && !isSceneObject) {
        auto method = type->methods.find(methodName);
        if (method == type->methods.end()) {
            eng::log::Info("Method not found.");
            return;
        }
        type->withFresh(g, [&](void* fresh) { call(method->second, fresh); });
        return;
    }
    // The target's own instance: the first registered type on it that offers the method.
    for (auto& candidate : TypeCache::Types()) {
        // A known type restricts the search to itself; without one, every registered type is tried
        // in order.
        if (type && candidate.get() != type) continue;
        auto method = candidate->methods.find(methodName);
        if (method == candidate->methods.end()) continue;
        // A type that offers the method but has no instance on the target is passed over and the
        // search goes on, so the message below also covers a missing instance.
        if (void* instance = candidate->find(*target)) {
            call(method->second, instance);
            return;
        }
    }
    eng::log::Info("Method not found.");
}

void AnimationEventData::Describe(eng::Fields& f) {
    f("normalizedTime", normalizedTime);
    f("targetObject", targetObject);
    f("targetPath", targetPath);
    f("methodName", methodName);
    f("parameters", parameters);
    f("methodInfos", methodInfos);
    f("foldOut", foldOut);
    f("isSceneObject", isSceneObject);
    f("targetName", targetName);
    f("clip", clip);
    f("boundEvent", boundEvent);
}

}  // namespace QM_Core
