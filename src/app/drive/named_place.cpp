/*
 * Registers the NamedPlace component class with the engine and declares its one data field,
 * placeName.
 */
#include "app/drive/named_place.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace app {
namespace {
eng::ComponentRegistration<NamedPlace> registration("NamedPlace");
}

void NamedPlace::Describe(eng::Fields& f) {
    f("placeName", placeName);
}

}  // namespace app
