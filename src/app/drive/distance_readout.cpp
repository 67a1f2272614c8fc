// How far apart two objects stand:
//   OBJECT.distance.OTHER  m between their positions (OTHER is a name or a parent/child path, as OBJECT is)
// A script reads it where the game itself measures between two things, such as a unit and the player it chases.

#include <fmt/core.h>

#include <vector>

#include "app/drive/driver.h"
#include "app/drive/paths.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace app {
namespace {

Reading ReadDistance(Driver& driver, eng::Object& o, const std::vector<std::string>& rest) {
    Reading r;
    if (rest.size() != 1) {
        r.bad = "distance takes one part: the other object";
        return r;
    }
    eng::Object* other = PathTable::Instance().FindObject(driver.world(), rest[0]);
    if (!other) {
        r.missing = fmt::format("no object '{}'", rest[0]);
        return r;
    }
    r.value = eng::Value(double(eng::Length(other->transform().position() - o.transform().position())));
    return r;
}

PathPropertyRegistration distance("distance", {ReadDistance, {}});

}  // namespace
}  // namespace app
