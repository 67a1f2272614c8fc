#pragma once
// A small tree of content values: what content files, copies and the driver's read-outs pass through.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Object;
class Asset;

class Value {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object, Reference, Asset };
    using Members = std::vector<std::pair<std::string, Value>>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : kind_(Kind::Bool), number_(b ? 1 : 0) {}
    Value(int n) : kind_(Kind::Number), number_(n) {}
    Value(int64_t n) : kind_(Kind::Number), number_(double(n)) {}
    Value(double n) : kind_(Kind::Number), number_(n) {}
    Value(float n) : kind_(Kind::Number), number_(n) {}
    Value(std::string s) : kind_(Kind::String), string_(std::move(s)) {}
    Value(const char* s) : kind_(Kind::String), string_(s) {}
    static Value MakeArray() { return Value(Kind::Array); }
    static Value MakeObject() { return Value(Kind::Object); }
    /// A link to a live scene object, used while copying; content writes references as paths.
    static Value MakeReference(Object* target);
    /// A data asset held directly, used while copying; content writes assets as paths.
    static Value MakeAsset(Asset* asset);

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }
    bool IsReference() const { return kind_ == Kind::Reference; }
    bool IsAsset() const { return kind_ == Kind::Asset; }

    bool AsBool() const { return number_ != 0; }
    double AsNumber() const { return number_; }
    const std::string& AsString() const { return string_; }
    Object* AsReference() const { return reference_; }
    Asset* AsAsset() const { return asset_; }

    // Arrays
    size_t Size() const { return kind_ == Kind::Array ? items_.size() : members_.size(); }
    const Value& operator[](size_t i) const { return items_[i]; }
    Value& operator[](size_t i) { return items_[i]; }
    void Push(Value v) { items_.push_back(std::move(v)); }
    const std::vector<Value>& Items() const { return items_; }

    // Objects: members keep their order.
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    Value& Set(std::string_view key, Value v);  ///< Replaces or appends.
    bool Erase(std::string_view key);
    const Members& Entries() const { return members_; }
    Members& Entries() { return members_; }

    /// Compact JSON text; references print as the target's path, assets as theirs.
    std::string ToJson() const;
    static const char* KindName(Kind kind);

    friend bool operator==(const Value& a, const Value& b);

private:
    explicit Value(Kind kind) : kind_(kind) {}

    Kind kind_ = Kind::Null;
    double number_ = 0;
    std::string string_;
    std::vector<Value> items_;
    Members members_;
    Object* reference_ = nullptr;
    Asset* asset_ = nullptr;
};

}  // namespace eng
