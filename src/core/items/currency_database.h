#pragma once
// The currencies prices are given in, one asset for the game.

#include <string>
#include <vector>

#include "engine/data/asset.h"

namespace eng {
class World;
}

namespace QM_Core {

struct Currency {
    std::string name;
    std::string symbol;
    std::string icon;  ///< A name in the icon font.

    void Describe(eng::Fields& f);
};

class CurrencyDatabase : public eng::Asset {
public:
    std::vector<Currency> currencyList;

    void Describe(eng::Fields& f) override;
    /// nullptr (logged) for an index outside the list.
    const Currency* GetCurrencyByIndex(int index) const;

    /// The first such asset under content/, found on first use and kept; nullptr (logged) when there is none,
    /// and then looked for again on the next use.
    static CurrencyDatabase* Instance(eng::World& world);
};

}  // namespace QM_Core
