/*
 * Registers the item as an asset type and sets its category by loading the category asset from its
 * content path.
 */
#include "traversal/grappling/grappling_gun_item.h"

#include "core/items/item_category.h"
#include "engine/data/content_library.h"
#include "engine/scene/registry.h"

namespace QM_GrapplingSystem {
namespace {
eng::AssetRegistration<GrapplingGunItem> registration("GrapplingGunItem");
}

void GrapplingGunItem::SetCategory(eng::ContentLibrary& content) {
    category = content.Load<QM_Core::ItemCategory>("Category/Grappling Hook");
}

}  // namespace QM_GrapplingSystem
