#include "art/city/city_colliders.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "art/city/city_layout.h"
#include "engine/data/field_io.h"
#include "engine/data/value.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace art {
namespace {

constexpr float kHoldSpacing = 0.7f;  // m between hand-holds, well under a shimmy's reach

/// Hand-holds along the top front edge of a climbable strip, facing away from its wall, kept half a spacing in
/// from its ends.
void AddClimbPoints(eng::Object& strip, const Solid& s) {
    eng::World& world = strip.world();
    eng::Quat toWorld = strip.transform().rotation();
    eng::Vec3 out = eng::Normalized(eng::Inverse(toWorld) * s.climbFace);  // in the strip's own frame
    eng::Vec3 along = eng::Cross(eng::kUp, out);
    float length = std::fabs(eng::Dot(along, s.size));
    float depth = std::fabs(eng::Dot(out, s.size));
    int count = std::max(1, int(length / kHoldSpacing));
    float first = -kHoldSpacing * float(count - 1) * 0.5f;
    for (int i = 0; i < count; ++i) {
        eng::Object& hold = world.CreateObject("ClimbPoint", &strip);
        eng::Vec3 local =
            along * (first + kHoldSpacing * float(i)) + out * (depth * 0.5f) + eng::kUp * (s.size.y * 0.5f);
        hold.transform().SetLocalPose(local, eng::LookRotation(out));
        eng::Component* point = hold.AddByName("ClimbPoint");
        if (point && !s.climbOnto) {
            // The hold's own options, without a way up: pushing up from it looks for a hold above instead.
            eng::Value options = eng::Value::MakeObject();
            options.Set("useManualOptions", true);
            options.Set("mountPoint", false);
            eng::ReadFields(*point, options, {});
        }
    }
}

}  // namespace

void BuildCityColliders(eng::Object& root, const CityLayout& layout) {
    eng::World& world = root.world();
    eng::Object& all = world.CreateObject("Colliders", &root);
    std::map<std::string, eng::Object*> groups;
    // The swing's anchor marker is the game's; without it (tools, benchmarks) the slabs are bare.
    const bool anchors = eng::Registry::Instance().FindComponent("SwingLedge") != nullptr;
    const bool holds = eng::Registry::Instance().FindComponent("ClimbPoint") != nullptr;
    for (const Solid& s : layout.solids) {
        eng::Object*& group = groups[s.name];
        if (!group) group = &world.CreateObject(s.name.empty() ? "Solid" : s.name + "s", &all);
        eng::Object& o = world.CreateObject(s.name, group);
        o.SetLayer(s.layer);
        o.transform().SetPose(s.center, eng::AngleAxis(s.yaw, eng::kUp) * eng::AngleAxis(s.pitch, eng::kRight));
        o.Add<eng::BoxCollider>().size = s.size;
        if (anchors && s.name == "SwingSlab") o.AddByName("SwingLedge");
        if (holds && eng::SqrLength(s.climbFace) > 0) AddClimbPoints(o, s);
    }
}

}  // namespace art
