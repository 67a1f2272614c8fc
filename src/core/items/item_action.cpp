/*
 * Registers the ItemAction base class as an asset type.
 */
#include "core/items/item_action.h"

#include "engine/scene/registry.h"

namespace QM_Core {
namespace {
eng::AssetRegistration<ItemAction> registration("ItemAction");
}
}  // namespace QM_Core
