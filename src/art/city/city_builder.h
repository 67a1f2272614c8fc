#pragma once
// Builds the island from its plan when the scene loads: the drawn city, its colliders, the named places the
// driver's goto knows, the spawn points (flat children of "SpawnPoints"), and the minimap's picture. The layout stays
// readable for what comes after (the walkers' and drivers' networks live in it).

#include <memory>

#include "art/city/city_layout.h"
#include "art/city/city_plan.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Minimap;
struct UiTexture;
}  // namespace eng

namespace art {

class CityBuilder : public eng::Component {
public:
    CityPlanAsset* plan = nullptr;
    int blocks = 0;  ///< Blocks each way, in place of the plan's own; 0 keeps the plan's.
    eng::Ref<eng::Minimap> minimap;
    int minimapPixels = 512;  ///< Of the picture's side.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;

    const CityLayout& layout() const { return layout_; }

private:
    void NameLayers(const CityPlan& plan);
    void AddPlaces();

    CityLayout layout_;
};

/// The city seen from above, from the layout's map areas: rows from the top (north), RGBA.
std::shared_ptr<eng::UiTexture> PaintMinimap(const CityLayout& layout, int pixels);

}  // namespace art
