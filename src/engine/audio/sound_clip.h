#pragma once
// A sound as 16-bit PCM, mono or stereo. Only mono clips are placed in space; stereo ones always play flat.
// Clips come from content (the sound generators fill them as they load) or from code.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/data/asset.h"

namespace eng {

class SoundClip : public Asset {
public:
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    /// Interleaved when stereo.
    const std::vector<int16_t>& samples() const { return samples_; }
    size_t frameCount() const { return channels_ > 0 ? samples_.size() / size_t(channels_) : 0; }
    /// Seconds at pitch 1.
    double length() const { return sampleRate_ > 0 ? double(frameCount()) / sampleRate_ : 0.0; }
    /// Counts every change of the samples, so that the device copy is renewed.
    uint64_t version() const { return version_; }

    /// A rate of 8000 to 192000 Hz and 1 or 2 channels; anything else is logged and leaves the clip empty.
    void SetSamples(std::vector<int16_t> samples, int sampleRate, int channels);
    /// Floats in -1..1 (clamped beyond).
    void SetSamples(std::span<const float> samples, int sampleRate, int channels);

private:
    std::vector<int16_t> samples_;
    int sampleRate_ = 44100;
    int channels_ = 1;
    uint64_t version_ = 0;
};

}  // namespace eng
