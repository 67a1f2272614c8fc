/*
 * Exposes one figure and its skin number as named data fields.
 */
#include "world/props/env_skin_props_data.h"

#include "engine/data/fields.h"

namespace OpenWorldZorv {

void EnvSkinPropsData::Describe(eng::Fields& f) {
    f("Skin", Skin);
    f("Index", Index, {.min = 0});
}

}  // namespace OpenWorldZorv
