#pragma once
// The game's one palette: every generated thing takes its colours from here by name, so that the city, the cast
// and the vehicles stay in one bright, even key.

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/asset.h"
#include "engine/math/math.h"

namespace art {

struct PaletteColor {
    std::string name;
    eng::Color color{1, 1, 1, 1};

    void Describe(eng::Fields& f);
};

class Palette : public eng::Asset {
public:
    /// Where content keeps it.
    static constexpr const char* kPath = "art/Palette";

    std::vector<PaletteColor> colors;

    void Describe(eng::Fields& f) override;
    /// False when the palette has no colour of that name.
    bool Find(std::string_view name, eng::Color& out) const;
};

}  // namespace art
