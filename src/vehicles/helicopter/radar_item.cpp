/*
 * Registers the component and, on start, adds its object under its kind to the current radar, if
 * one exists.
 */
#include "vehicles/helicopter/radar_item.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace Skarn {
namespace {
eng::ComponentRegistration<RadarItem> registration("RadarItem");
}

void RadarItem::Describe(eng::Fields& f) {
    f("TargetType", TargetType);
}

void RadarItem::OnStart() {
    if (RadarSystem* radar = RadarSystem::Instance()) radar->AddTarget(*this);
}

}  // namespace Skarn
