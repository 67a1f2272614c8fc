#pragma once
// The building blocks the recipes and the music share.

#include <cstdint>
#include <vector>

#include "art/sound/recipe.h"

namespace art::dsp {

/// A small fast random source; the same seed gives the same noise.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        if (state_ == 0) state_ = 1;
    }
    /// Uniform in -1..1.
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

/// A two-pole filter (low, high or band pass).
class Biquad {
public:
    void Set(FilterKind kind, float cutoff, float resonance, int sampleRate);
    float Process(float x);

private:
    FilterKind kind_ = FilterKind::None;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Adds one layer into `out`, starting at sample `offset` plus the layer's own start. Frequencies are scaled by
/// `pitch`. With `wrap`, what runs past the end comes round to the start (music loops).
void AddLayer(const Layer& layer, int sampleRate, uint32_t seed, float pitch, float gain, long offset, bool wrap,
              std::vector<float>& out);

void FilterAll(std::vector<float>& samples, FilterKind kind, float cutoff, int sampleRate, bool circular = false);
/// With `circular`, the samples are one period of a loop, and the effect's tail comes round to the start.
void ApplyEcho(std::vector<float>& samples, const Echo& echo, int sampleRate, bool circular);
void ApplyReverb(std::vector<float>& samples, const Reverb& reverb, int sampleRate, bool circular);

/// Crossfades the part beyond `length` into the start, so that the end flows into the start; then cuts to length.
void JoinLoop(std::vector<float>& samples, size_t length, size_t fade);
/// Cuts a one-shot's tail where it has fallen 60 dB below its peak.
void TrimTail(std::vector<float>& samples, int sampleRate);
/// Short fades at both ends of a one-shot, so that it neither starts nor stops with a click.
void SoftenEnds(std::vector<float>& samples, int sampleRate);

/// Brings the loudness to kTargetLoudness + levelDb and keeps every peak under kPeakCeiling.
void Normalise(std::vector<float>& samples, float levelDb, int sampleRate, bool circular);

}  // namespace art::dsp
