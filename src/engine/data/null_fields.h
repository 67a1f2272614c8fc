/*
 * Gives the pure virtual visitor calls of Fields empty bodies, so a derived visitor such as a
 * method finder overrides just what it watches. The front end still writes numbers and
 * enumerations back after the call, but with the value they had.
 */
#pragma once
// A Fields visitor that does nothing: derive from it and override only what you need.

#include "engine/data/fields.h"

namespace eng {

class NullFields : public Fields {
protected:
    void Bool(const char*, bool&) override {}
    void Int(const char*, int64_t&, const FieldInfo&) override {}
    void Number(const char*, double&, const FieldInfo&) override {}
    void String(const char*, std::string&) override {}
    void Enum(const char*, int64_t&, std::span<const EnumName>) override {}
    void Floats(const char*, float*, int, const FieldInfo&) override {}
    void ColorValue(const char*, Color&) override {}
    void Rotation(const char*, Quat&) override {}
    void Reference(const char*, const RefSlot&) override {}
    void AssetReference(const char*, const AssetSlot&) override {}
    void Bindings(const char*, std::vector<EventBinding>&) override {}
    // False makes the front end skip the elements and EndList; a visitor that wants nested fields
    // must return true here and in BeginStruct.
    bool BeginList(const char*, size_t&) override { return false; }
    void EndList() override {}
    bool BeginStruct(const char*) override { return false; }
    void EndStruct() override {}
};

}  // namespace eng
