#include "art/city/city_colliders.h"

#include <map>

#include "art/city/city_layout.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace art {

void BuildCityColliders(eng::Object& root, const CityLayout& layout) {
    eng::World& world = root.world();
    eng::Object& all = world.CreateObject("Colliders", &root);
    std::map<std::string, eng::Object*> groups;
    // The swing's anchor marker is the game's; without it (tools, benchmarks) the slabs are bare.
    const bool anchors = eng::Registry::Instance().FindComponent("SwingLedge") != nullptr;
    for (const Solid& s : layout.solids) {
        eng::Object*& group = groups[s.name];
        if (!group) group = &world.CreateObject(s.name.empty() ? "Solid" : s.name + "s", &all);
        eng::Object& o = world.CreateObject(s.name, group);
        o.SetLayer(s.layer);
        o.transform().SetPose(s.center, eng::AngleAxis(s.yaw, eng::kUp) * eng::AngleAxis(s.pitch, eng::kRight));
        o.Add<eng::BoxCollider>().size = s.size;
        if (anchors && s.name == "SwingSlab") o.AddByName("SwingLedge");
    }
}

}  // namespace art
