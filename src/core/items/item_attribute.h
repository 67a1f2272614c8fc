#pragma once
// A named value of an item: numeric tuning ("Damage", "Magazine Size", "defense") lives in these.

#include <cstdint>
#include <string>

#include "engine/data/enum_names.h"

namespace eng {
class Fields;
}

namespace QM_Core {

enum class ItemAttributeType : int32_t { Integer = 0, Decimal = 1, Text = 2 };
constexpr auto EnumNames(ItemAttributeType) {
    return eng::NameList("Integer", "Decimal", "Text");
}

struct ItemAttribute {
    ItemAttributeType attributeType = ItemAttributeType::Integer;
    std::string attributeName;
    std::string stringValue;
    int32_t intValue = 0;
    float floatValue = 0;

    ItemAttribute() = default;
    ItemAttribute(ItemAttributeType type, std::string name) : attributeType(type), attributeName(std::move(name)) {}

    void Describe(eng::Fields& f);
    /// The value of the attribute's own type, as text.
    std::string GetValueAsString() const;
    /// GetValueAsString read as a number; 0 when it is not one.
    float GetValueAsFloat() const;
};

}  // namespace QM_Core
