/*
 * Lists the stored fields of four small item records, one Describe serving both reading and
 * writing.
 */
#include "core/items/item_stack.h"

#include "core/items/item.h"
#include "engine/data/fields.h"

namespace QM_Core {

void ItemStack::Describe(eng::Fields& f) {
    if (!f.IsReading()) serialized = true;
    f("item", item);
    f("count", count);
    f("serialized", serialized);
    // Must follow the field reads, because it overrides whatever count was stored: an unmarked
    // record with count 0 ends up holding 1.
    if (f.IsReading() && !serialized) count = 1;
}

void CurrencyAmount::Describe(eng::Fields& f) {
    f("amount", amount);
    f("currencyIndex", currencyIndex, {.min = 0});
}

void CharacterReference::Describe(eng::Fields& f) {
    f("charcaterId", charcaterId);
    f("avatar", avatar);
}

void ItemAttachReference::Describe(eng::Fields& f) {
    f("characterReference", characterReference);
    f("localPosition", localPosition, {.unit = "m"});
    f("localRotation", localRotation, {.unit = "deg"});
}

}  // namespace QM_Core
