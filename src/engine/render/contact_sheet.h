#pragma once
// A contact sheet: a subject drawn at eight moments of a motion, each from its side and from its front, in one
// picture (eight columns; the side views above, the front views below).

#include <functional>

#include "engine/render/renderer.h"

namespace eng {

class Object;
class World;

struct ContactSheetOptions {
    glm::ivec2 tile{240, 320};  ///< Pixels of each view.
    float distance = 3.6f;      ///< Metres from the subject.
    float height = 1.0f;        ///< Metres above the subject's feet that the views look at.
    float fieldOfView = 40;     ///< Degrees.
};

/// `pose(t)` puts the subject in its pose at the normalised time t (0, 1/8, ... 7/8); false stops the sheet.
/// False, with a logged reason, when a pose or a picture fails. The renderer's output size is kept.
bool DrawContactSheet(World& world, Object& subject, const std::function<bool(float)>& pose, Image& out,
                      const ContactSheetOptions& options = {});

}  // namespace eng
