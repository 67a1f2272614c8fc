#pragma once
// The city's pictures: the pieces merged into a few meshes per district and material, so that a frame over the
// whole island stays within a phone's draw calls; props drawn from one shared mesh each, instanced.

#include <memory>

namespace eng {
class Object;
struct Material;
}  // namespace eng

namespace art {

struct CityLayout;

/// Adds the drawn city under `root`: merged ground and buildings, props, water, traffic lights.
void BuildCityMeshes(eng::Object& root, const CityLayout& layout);

/// The lamps of a traffic light, lit or dark; shared by every light.
struct SignalMaterials {
    std::shared_ptr<eng::Material> on[3];  ///< Red, amber, green.
    std::shared_ptr<eng::Material> off[3];
    static const SignalMaterials& Get();
};

}  // namespace art
