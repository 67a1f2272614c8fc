/*
 * Binds the fields of a body description to their names in content, with limits on the numbers.
 */
#include "art/body/body_description.h"

#include "engine/data/fields.h"

namespace art {

void BodyBuild::Describe(eng::Fields& f) {
    // Height and belly are lengths in metres; the other four are factors round 1 and so carry no
    // unit.
    f("height", height, {.unit = "m", .min = 1.4, .max = 2.2});
    f("shoulders", shoulders, {.min = 0.7, .max = 1.4});
    f("hips", hips, {.min = 0.7, .max = 1.4});
    f("bulk", bulk, {.min = 0.7, .max = 1.6});
    f("belly", belly, {.unit = "m", .min = 0, .max = 0.1});
    f("head", head, {.min = 0.85, .max = 1.2});
}

// Colours pass through here as plain names; whether the palette knows them is found out later, in
// ResolveColors.
void Outfit::Describe(eng::Fields& f) {
    f("skin", skin);
    f("top", top);
    f("topColor", topColor);
    f("trimColor", trimColor);
    f("legs", legs);
    f("legColor", legColor);
    f("beltColor", beltColor);
    f("shoes", shoes);
    f("shoeColor", shoeColor);
    f("soleColor", soleColor);
    f("gloveColor", gloveColor);
    f("face", face);
    f("maskColor", maskColor);
    f("hair", hair);
    f("hairColor", hairColor);
    f("hat", hat);
    f("hatColor", hatColor);
    f("capeColor", capeColor);
    f("emblem", emblem);
    f("emblemColor", emblemColor);
}

void BodyDescription::Describe(eng::Fields& f) {
    f("build", build);
    f("outfit", outfit);
}

}  // namespace art
