/*
 * Holds a value in one of three typed fields. The text form comes from the field that
 * attributeType picks, and the float is parsed from that text, so a number written as text still
 * counts.
 */
#include "core/items/item_attribute.h"

#include <fmt/core.h>

#include <cstdlib>

#include "engine/data/fields.h"

namespace QM_Core {

void ItemAttribute::Describe(eng::Fields& f) {
    f("attributeType", attributeType);
    f("attributeName", attributeName);
    f("stringValue", stringValue);
    f("intValue", intValue);
    f("floatValue", floatValue);
}

std::string ItemAttribute::GetValueAsString() const {
    switch (attributeType) {
        case ItemAttributeType::Integer:
            return std::to_string(intValue);
        case ItemAttributeType::Decimal:
            return fmt::format("{}", floatValue);
        case ItemAttributeType::Text:
            break;
    }
    return stringValue;
}

// Reads the leading number only: "12 kg" gives 12. An integer goes through text as well and is
// rounded to a float, so 16777217 comes back as 16777216.
float ItemAttribute::GetValueAsFloat() const {
    std::string text = GetValueAsString();
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    // A text attribute that holds no number reads as 0 rather than failing.
    return end == text.c_str() ? 0.0f : value;
}

}  // namespace QM_Core
