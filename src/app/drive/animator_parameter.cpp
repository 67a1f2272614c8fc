// OBJECT.parameter.NAME: the value of a parameter of the object's animator (else the first one below it) now:
// true or false for a bool or a trigger, a number for a float or an integer.

#include <fmt/core.h>

#include "app/drive/paths.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/object.h"

namespace app {
namespace {

Reading ReadAnimatorParameter(Driver&, eng::Object& o, const std::vector<std::string>& rest) {
    Reading r;
    if (rest.size() != 1) {
        r.bad = "parameter takes one part: the parameter's name";
        return r;
    }
    auto* animator = o.GetInChildren<eng::Animator>(true);
    if (!animator) {
        r.missing = fmt::format("{} has no animator", o.name());
        return r;
    }
    for (const eng::AnimatorParameter& p : animator->ParameterList()) {
        if (p.name != rest[0]) continue;
        switch (p.type) {
            case eng::ParameterType::Bool:
            case eng::ParameterType::Trigger:
                r.value = eng::Value(animator->GetBool(p.name));
                break;
            case eng::ParameterType::Int:
                r.value = eng::Value(double(animator->GetInt(p.name)));
                break;
            default:
                r.value = eng::Value(double(animator->GetFloat(p.name)));
                break;
        }
        return r;
    }
    r.missing = fmt::format("{}'s animator has no parameter '{}'", o.name(), rest[0]);
    return r;
}

PathPropertyRegistration parameter("parameter", {ReadAnimatorParameter, {}});

}  // namespace
}  // namespace app
