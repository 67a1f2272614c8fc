/*
 * Registers the hook item as an asset type, adds the throw clips of both hands to the fields its
 * base class describes, and loads its category from the content library by a fixed path.
 */
#include "traversal/swing/swing_hook_item.h"

#include "core/items/item_category.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_SwingSystem {
namespace {
eng::AssetRegistration<SwingHookItem> registration("SwingHookItem");
}

void SwingHookItem::Describe(eng::Fields& f) {
    EquippableItem::Describe(f);
    f("RightHandRopeThrowClip", RightHandRopeThrowClip);
    f("LeftHandRopeThrowClip", LeftHandRopeThrowClip);
}

void SwingHookItem::SetCategory(eng::ContentLibrary& content) {
    category = content.Load<QM_Core::ItemCategory>("Category/Swing Hook");
}

}  // namespace QM_SwingSystem
