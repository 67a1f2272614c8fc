/*
 * Object members live in a flat list, so a lookup is a linear scan and members stay in the order
 * they were added. Set looks for the key first and replaces in place, so it adds no second member
 * under a key already present. References and assets are bare pointers, compared by address.
 */
#include "engine/data/value.h"

namespace eng {

Value Value::MakeReference(Object* target) {
    Value v(Kind::Reference);
    v.reference_ = target;
    return v;
}

Value Value::MakeAsset(Asset* asset) {
    Value v(Kind::Asset);
    v.asset_ = asset;
    return v;
}

const Value* Value::Find(std::string_view key) const {
    for (const auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

Value* Value::Find(std::string_view key) {
    for (auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

Value& Value::Set(std::string_view key, Value v) {
    // A default-constructed value becomes an object on its first Set.
    if (kind_ == Kind::Null) kind_ = Kind::Object;
    if (Value* existing = Find(key)) {
        *existing = std::move(v);
        return *existing;
    }
    // Appending can reallocate the list, which invalidates references returned by earlier Set or
    // Find calls.
    members_.emplace_back(std::string(key), std::move(v));
    return members_.back().second;
}

bool Value::Erase(std::string_view key) {
    for (auto it = members_.begin(); it != members_.end(); ++it)
        if (it->first == key) {
            members_.erase(it);
            return true;
        }
    return false;
}

const char* Value::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a boolean";
        case Kind::Number:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "a list";
        case Kind::Object:
            return "an object";
        case Kind::Reference:
            return "a reference";
        case Kind::Asset:
            return "an asset";
    }
    return "?";
}

bool operator==(const Value& a, const Value& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case Value::Kind::Null:
            return true;
        case Value::Kind::Bool:
        case Value::Kind::Number:
            // Booleans are stored as 1 or 0. The kinds already matched, so true still differs from
            // the number 1.
            return a.number_ == b.number_;
        case Value::Kind::String:
            return a.string_ == b.string_;
        case Value::Kind::Reference:
            return a.reference_ == b.reference_;
        case Value::Kind::Asset:
            return a.asset_ == b.asset_;
        case Value::Kind::Array:
            return a.items_ == b.items_;
        case Value::Kind::Object:
            // Pairs are compared position by position: the same members in another order are not
            // equal.
            return a.members_ == b.members_;
    }
    return false;
}

}  // namespace eng
