/*
 * Hands the members of the recipe and music structs to a field visitor, each under its own name
 * and many with a unit and a range. The structs nest: an effect passes on its echo, room and
 * layers, and a layer its envelope and filter. A music pattern reaches the same Layer description
 * through its instruments, so a field added to Layer::Describe turns up in effects and music
 * alike.
 */
#include "engine/data/enum_names.h"
#include "engine/data/fields.h"

#include "art/sound/music.h"
#include "art/sound/recipe.h"

namespace art {

// The names stand in the order of the enumerators, so place and value agree: Wave::Noise is 4 and
// has the fifth name. A new wave goes to the same place in both lists.
constexpr auto EnumNames(Wave) {
    return eng::NameList("Sine", "Square", "Saw", "Triangle", "Noise");
}
constexpr auto EnumNames(FilterKind) {
    return eng::NameList("None", "LowPass", "HighPass", "BandPass");
}

void Envelope::Describe(eng::Fields& f) {
    f("attack", attack, {.unit = "s", .min = 0});
    f("decay", decay, {.unit = "s", .min = 0});
    f("sustain", sustain, {.min = 0, .max = 1});
    f("release", release, {.unit = "s", .min = 0});
    // Stays above 0; 1 is the straight line, and values below it bend the other way.
    f("curve", curve, {.min = 0.1, .max = 8});
}

void Filter::Describe(eng::Fields& f) {
    f("kind", kind);
    f("cutoff", cutoff, {.unit = "Hz", .min = 10, .max = 22000});
    // Unlike the starting cutoff this may be 0, which stands for "keep the start" and not for a
    // frequency.
    f("cutoffEnd", cutoffEnd, {.unit = "Hz", .min = 0, .max = 22000});
    f("resonance", resonance, {.min = 0.1, .max = 30});
}

void Layer::Describe(eng::Fields& f) {
    f("wave", wave);
    f("start", start, {.unit = "s", .min = 0});
    f("length", length, {.unit = "s", .min = 0, .max = 120});
    f("frequency", frequency, {.unit = "Hz", .min = 0, .max = 22000});
    f("frequencyEnd", frequencyEnd, {.unit = "Hz", .min = 0, .max = 22000});
    f("gain", gain, {.min = 0, .max = 16});
    // Kept off 0 and 1, where a square wave would hold one level for the whole period and make no
    // tone.
    f("pulseWidth", pulseWidth, {.min = 0.05, .max = 0.95});
    f("noiseRate", noiseRate, {.unit = "Hz", .min = 0, .max = 48000});
    f("fmRatio", fmRatio, {.min = 0, .max = 32});
    f("fmIndex", fmIndex, {.min = 0, .max = 64});
    f("vibratoRate", vibratoRate, {.unit = "Hz", .min = 0});
    f("vibratoDepth", vibratoDepth, {.unit = "semitones", .min = 0, .max = 24});
    f("tremoloRate", tremoloRate, {.unit = "Hz", .min = 0});
    f("tremoloDepth", tremoloDepth, {.min = 0, .max = 1});
    f("drive", drive, {.min = 0, .max = 100});
    // Counts every sounding, the first included, so 1 plays the layer once.
    f("repeat", repeat, {.min = 1, .max = 1000});
    f("repeatInterval", repeatInterval, {.unit = "s", .min = 0});
    f("repeatGain", repeatGain, {.min = 0, .max = 4});
    // Multiplies from one sounding to the next: at 2, a 440 Hz layer goes on at 880 and then 1760
    // Hz.
    f("repeatPitch", repeatPitch, {.min = 0.1, .max = 10});
    f("envelope", envelope);
    f("filter", filter);
}

void Echo::Describe(eng::Fields& f) {
    f("delay", delay, {.unit = "s", .min = 0, .max = 4});
    // Below 1, so that each pass round the echo is weaker than the last; at 0.95 it takes about 14
    // passes to halve.
    f("feedback", feedback, {.min = 0, .max = 0.95});
    f("mix", mix, {.min = 0, .max = 2});
}

void Reverb::Describe(eng::Fields& f) {
    f("mix", mix, {.min = 0, .max = 2});
    f("size", size, {.min = 0, .max = 1});
    f("damping", damping, {.min = 0, .max = 0.95});
}

void EffectRecipe::Describe(eng::Fields& f) {
    f("length", length, {.unit = "s", .min = 0, .max = 120});
    f("loop", loop);
    f("loopFade", loopFade, {.unit = "s", .min = 0, .max = 2});
    f("seed", seed);
    f("level", level, {.unit = "dB", .min = -40, .max = 12});
    f("highPass", highPass, {.unit = "Hz", .min = 0, .max = 20000});
    f("lowPass", lowPass, {.unit = "Hz", .min = 0, .max = 22000});
    f("echo", echo);
    f("reverb", reverb);
    f("layers", layers);
}

void Instrument::Describe(eng::Fields& f) {
    f("name", name);
    f("layers", layers);
    f("gated", gated);
    f("gain", gain, {.min = 0, .max = 16});
}

void Track::Describe(eng::Fields& f) {
    f("instrument", instrument);
    f("notes", notes);
    f("gain", gain, {.min = 0, .max = 16});
    // 48 semitones are four octaves: 440 Hz can move down to 27.5 Hz or up to 7040 Hz.
    f("transpose", transpose, {.unit = "semitones", .min = -48, .max = 48});
}

void MusicPattern::Describe(eng::Fields& f) {
    // The lower bounds of tempo and stepsPerBeat keep StepSeconds from dividing by zero. At the
    // defaults a step lasts 60 / 100 / 4 = 0.15 s and the 64 steps 9.6 s.
    f("tempo", tempo, {.unit = "beats/min", .min = 20, .max = 400});
    f("stepsPerBeat", stepsPerBeat, {.min = 1, .max = 16});
    f("steps", steps, {.min = 1, .max = 4096});
    f("level", level, {.unit = "dB", .min = -40, .max = 12});
    f("seed", seed);
    f("echo", echo);
    f("reverb", reverb);
    f("instruments", instruments);
    f("tracks", tracks);
}

}  // namespace art
