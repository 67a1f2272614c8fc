#pragma once
// Records around items: a count of one item, a price in one currency, per-character attach offsets.

#include <string>

#include "engine/math/math.h"

namespace eng {
class Fields;
}

namespace QM_Core {

class Item;

/// A number of one item. Stored records carry the mark `serialized`; one read without it (written before counts
/// were kept) holds one item.
struct ItemStack {
    Item* item = nullptr;
    int count = 1;
    bool serialized = false;

    void Describe(eng::Fields& f);
};

struct CurrencyAmount {
    float amount = 0;
    int currencyIndex = 0;  ///< Into the currency database's list.

    CurrencyAmount() = default;
    CurrencyAmount(float amount, int currencyIndex) : amount(amount), currencyIndex(currencyIndex) {}
    void Describe(eng::Fields& f);
};

/// Which character an attach offset was made for: its CharacterID and its body.
struct CharacterReference {
    std::string charcaterId;
    std::string avatar;  ///< The body the offset fits, as the character's animator names it.

    void Describe(eng::Fields& f);
};

struct ItemAttachReference {
    CharacterReference characterReference;
    eng::Vec3 localPosition{0};
    eng::Vec3 localRotation{0};  ///< Euler degrees.

    void Describe(eng::Fields& f);
};

}  // namespace QM_Core
