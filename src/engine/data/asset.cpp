/*
 * Names an asset by its registered dynamic type, or "Asset" when unregistered; the default
 * Describe declares no fields.
 */
#include "engine/data/asset.h"

#include "engine/scene/registry.h"

namespace eng {

std::string_view Asset::ClassName() const {
    const AssetType* type = Registry::Instance().FindAsset(typeid(*this));
    return type ? std::string_view(type->name) : std::string_view("Asset");
}

void Asset::Describe(Fields& fields) {}

}  // namespace eng
