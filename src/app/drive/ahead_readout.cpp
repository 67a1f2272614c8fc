// What a driver sees round him: how far the nearest thing of a kind stands from an object.
//   OBJECT.nearest.Component  m to the nearest other active object carrying that component, or 1000 when none is
//   OBJECT.ahead.Component    the same among those within 60 degrees of where OBJECT faces
//   OBJECT.behind.Component   the same among those within 60 degrees of where it turns its back
// A script waits on them for a gap in the traffic before it pulls out or crosses, as a player looks before driving.

#include <fmt/core.h>

#include <vector>

#include "app/drive/driver.h"
#include "app/drive/paths.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace app {
namespace {

constexpr float kNoneAhead = 1000;   ///< m
constexpr float kConeCosine = 0.5f;  ///< Half the angle of what counts as ahead or behind: 60 degrees.

bool Within(const eng::Object& o, const eng::Object& root) {
    for (const eng::Object* at = &o; at; at = at->parent())
        if (at == &root) return true;
    return false;
}

Reading ReadNearest(Driver& driver, eng::Object& o, const std::vector<std::string>& rest, float side) {
    Reading r;
    if (rest.size() != 1) {
        r.bad = "nearest, ahead and behind take one part: a component's class";
        return r;
    }
    const eng::ComponentType* type = eng::Registry::Instance().FindComponent(rest[0]);
    if (!type) {
        r.bad = fmt::format("no component class named '{}'", rest[0]);
        return r;
    }
    std::vector<eng::Component*> all;
    driver.world().FindComponents(all);
    const eng::Vec3 at = o.transform().position();
    const eng::Vec3 forward = o.transform().forward();
    float nearest = kNoneAhead;
    for (eng::Component* c : all) {
        if (!type->isA(*c) || !c->IsActiveAndEnabled() || Within(c->object(), o)) continue;
        eng::Vec3 offset = c->object().transform().position() - at;
        offset.y = 0;
        const float length = eng::Length(offset);
        if (side != 0 && eng::Dot(offset, forward) * side < kConeCosine * length) continue;
        nearest = std::min(nearest, length);
    }
    r.value = eng::Value(double(nearest));
    return r;
}

Reading ReadNearestAll(Driver& driver, eng::Object& o, const std::vector<std::string>& rest) {
    return ReadNearest(driver, o, rest, 0);
}

Reading ReadNearestAhead(Driver& driver, eng::Object& o, const std::vector<std::string>& rest) {
    return ReadNearest(driver, o, rest, 1);
}

Reading ReadNearestBehind(Driver& driver, eng::Object& o, const std::vector<std::string>& rest) {
    return ReadNearest(driver, o, rest, -1);
}

PathPropertyRegistration nearest("nearest", {ReadNearestAll, {}});
PathPropertyRegistration ahead("ahead", {ReadNearestAhead, {}});
PathPropertyRegistration behind("behind", {ReadNearestBehind, {}});

}  // namespace
}  // namespace app
