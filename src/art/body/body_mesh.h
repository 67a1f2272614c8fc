#pragma once
// The body generator: one low-poly skinned mesh, for the humanoid skeleton in its rest pose, from a description.

#include <memory>
#include <string>

#include "art/body/body_description.h"
#include "engine/render/mesh.h"

namespace art {

class Palette;

/// The colours of a description, looked up in the palette.
struct BodyColors {
    eng::Color skin, top, trim, legs, belt, shoes, sole, gloves, mask, hair, hat, cape, emblem;
    eng::Color eye, eyeWhite, lip, metal;
    bool hasTrim = false, hasBelt = false, hasGloves = false, hasCape = false;
};

/// False, with the first unknown name in `missing`, when the palette lacks a colour the outfit names.
bool ResolveColors(const Outfit& outfit, const Palette& palette, BodyColors& out, std::string& missing);

/// The mesh: bone indices are the skeleton's bone numbers, with one bind pose for each bone.
std::shared_ptr<eng::Mesh> GenerateBody(const BodyDescription& description, const BodyColors& colors);

}  // namespace art
