#include "engine/render/material.h"

namespace eng {

std::shared_ptr<Material> Material::Make(Color color, Surface surface) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->surface = surface;
    m->blend = color.a < 1 ? Blend::Transparent : Blend::Opaque;
    return m;
}

}  // namespace eng
