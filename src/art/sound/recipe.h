#pragma once
// Sound effects as data: layers of oscillators and noise, each shaped by an envelope and a filter, mixed and put
// through an echo and a room. A recipe renders to mono samples at any rate; the same recipe gives the same
// samples every time.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Fields;
}

namespace art {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

/// Attack, decay to the sustain level, and a release that ends the layer at silence.
struct Envelope {
    float attack = 0.002f;  ///< s
    float decay = 0;        ///< s; 0 goes straight to the sustain level
    float sustain = 1;      ///< 0..1
    float release = 0.02f;  ///< s, taken from the end of the layer
    float curve = 2;        ///< 1 fades in straight lines; higher bends decay and release towards a quick start

    void Describe(eng::Fields& f);
};

struct Filter {
    FilterKind kind = FilterKind::None;
    float cutoff = 1000;  ///< Hz at the start
    float cutoffEnd = 0;  ///< Hz at the end; 0 keeps the start
    float resonance = 0.707f;

    void Describe(eng::Fields& f);
};

/// One sound within a recipe.
struct Layer {
    Wave wave = Wave::Sine;
    float start = 0;         ///< s
    float length = 0.2f;     ///< s, release included
    float frequency = 440;   ///< Hz at the start
    float frequencyEnd = 0;  ///< Hz at the end, along an exponential sweep; 0 keeps the start
    float gain = 1;
    float pulseWidth = 0.5f;      ///< square wave: part of the period spent high
    float noiseRate = 0;          ///< noise: Hz at which new values are drawn, joined smoothly; 0 draws every sample
    float fmRatio = 0;            ///< a sine at frequency x ratio bends the phase...
    float fmIndex = 0;            ///< ...this far (radians); metallic and bell tones
    float vibratoRate = 0;        ///< Hz
    float vibratoDepth = 0;       ///< semitones
    float tremoloRate = 0;        ///< Hz
    float tremoloDepth = 0;       ///< 0..1 of the level
    float drive = 0;              ///< 0 is clean; more saturates before the envelope
    int repeat = 1;               ///< times the layer sounds...
    float repeatInterval = 0.1f;  ///< ...this far apart (s)...
    float repeatGain = 1;         ///< ...each this times the one before...
    float repeatPitch = 1;        ///< ...at this times its frequency
    Envelope envelope;
    Filter filter;

    void Describe(eng::Fields& f);
    /// End of the last repeat, s.
    float End() const;
};

struct Echo {
    float delay = 0;  ///< s; 0 is off
    float feedback = 0.3f;
    float mix = 0.3f;

    void Describe(eng::Fields& f);
};

/// A small room: a few combs and all-passes.
struct Reverb {
    float mix = 0;         ///< 0 is off
    float size = 0.5f;     ///< 0..1: from a cupboard to a hall
    float damping = 0.5f;  ///< 0..1: how quickly the highs die

    void Describe(eng::Fields& f);
};

struct EffectRecipe {
    float length = 0;        ///< s; 0 lasts until the layers, echo and room have died away
    bool loop = false;       ///< The end joins the start without a seam.
    float loopFade = 0.08f;  ///< s of crossfade at the seam
    int seed = 1;            ///< for the noise
    float level = 0;         ///< dB above or below the loudness shared by every sound
    float highPass = 30;     ///< Hz, over the whole mix
    float lowPass = 0;       ///< Hz, over the whole mix; 0 is off
    Echo echo;
    Reverb reverb;
    std::vector<Layer> layers;

    void Describe(eng::Fields& f);
};

/// The common loudness every sound is brought to before its own level, dB below full scale.
inline constexpr float kTargetLoudness = -20;
/// No sample goes above this, dB below full scale.
inline constexpr float kPeakCeiling = -1;

std::vector<float> Render(const EffectRecipe& recipe, int sampleRate);

}  // namespace art
