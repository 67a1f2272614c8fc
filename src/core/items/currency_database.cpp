/*
 * Describes the currency list and looks currencies up by index. Instance goes through one
 * file-level holder, so callers share its result instead of searching for the asset themselves.
 */
#include "core/items/currency_database.h"

#include "core/items/resource_assets.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_Core {
namespace {
eng::AssetRegistration<CurrencyDatabase> registration("CurrencyDatabase");
FirstAsset<CurrencyDatabase> instance("CurrencyDatabase not found in Resources folder!");
}  // namespace

void Currency::Describe(eng::Fields& f) {
    f("name", name);
    f("symbol", symbol);
    f("icon", icon);
}

void CurrencyDatabase::Describe(eng::Fields& f) {
    f("currencyList", currencyList);
}

// With three currencies, 0 to 2 are accepted, while -1 and 3 are logged and give nullptr. The
// result points into currencyList, so it must not be kept across a change to that list.
const Currency* CurrencyDatabase::GetCurrencyByIndex(int index) const {
    if (index < 0 || index >= int(currencyList.size())) {
        eng::log::Error("[CurrencyDatabase] no currency {} of {}", index, currencyList.size());
        return nullptr;
    }
    return &currencyList[size_t(index)];
}

CurrencyDatabase* CurrencyDatabase::Instance(eng::World& world) {
    return instance.Get(world);
}

}  // namespace QM_Core
