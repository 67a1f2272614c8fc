#pragma once
// Data assets: items, categories, attacks, sound recipes... loaded once by path from content/ and shared.
// An asset class registers like a component and declares its fields in Describe.

#include <string>

#include "engine/scene/ref.h"

namespace eng {

class Fields;

class Asset : public Referable {
public:
    ~Asset() override = default;
    /// "Category/Armor": the path under content/ without ".json".
    const std::string& path() const { return path_; }
    std::string_view ClassName() const;
    virtual void Describe(Fields& fields);
    /// After every field is loaded.
    virtual void OnLoaded() {}

private:
    friend class ContentLibrary;
    std::string path_;
    uint32_t typeIndex_ = 0;
};

}  // namespace eng
