#pragma once
// Text standing in the world (names over heads, shop signs that face the player), in the UI's fonts and tags,
// centred on the transform and facing the camera.

#include <string>
#include <vector>

#include "engine/render/visual.h"

namespace eng {

class WorldText final : public Visual {
public:
    std::string text;   ///< UTF-8, with the UI's tags (<b>, <color=...>, <size=...>).
    float size = 0.5f;  ///< Height of a line, metres.
    Color color{1, 1, 1, 1};
    bool bold = false;
    bool onTop = false;          ///< Drawn over everything, never hidden behind walls.
    Color backdrop{0, 0, 0, 0};  ///< A plate behind the text, none when clear.
    float padding = 0.3f;        ///< Margin of the plate round the text, in lines.

    /// Width of the laid-out text, metres (0 without the UI's fonts).
    float width() const { return width_; }

    Bounds worldBounds() const override;
    void Describe(Fields& fields) override;
    void OnCreate() override;

protected:
    void Collect(DrawCollector& out) override;

private:
    float width_ = 0;
};

}  // namespace eng
