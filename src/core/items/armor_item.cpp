/*
 * Registers ArmorItem as an asset type under that name.
 */
#include "core/items/armor_item.h"

#include "engine/scene/registry.h"

namespace QM_Core {
namespace {
eng::AssetRegistration<ArmorItem> registration("ArmorItem");
}
}  // namespace QM_Core
