#pragma once
// A sound as 16-bit PCM, mono or stereo. Only mono clips are placed in space; stereo ones always play flat.
// Clips come from content (the sound generators fill them as they load) or from code.

#include <cstdint>
#include <functional>
#include <future>
#include <span>
#include <string>
#include <vector>

#include "engine/data/asset.h"

namespace eng {

class SoundClip : public Asset {
public:
    int sampleRate() const { return Settled().sampleRate_; }
    int channels() const { return Settled().channels_; }
    /// Interleaved when stereo.
    const std::vector<int16_t>& samples() const { return Settled().samples_; }
    size_t frameCount() const { return channels() > 0 ? samples().size() / size_t(channels()) : 0; }
    /// Seconds at pitch 1.
    double length() const { return sampleRate() > 0 ? double(frameCount()) / sampleRate() : 0.0; }
    /// Counts every change of the samples, so that the device copy is renewed.
    uint64_t version() const { return Settled().version_; }

    /// A rate of 8000 to 192000 Hz and 1 or 2 channels; anything else is logged and leaves the clip empty.
    void SetSamples(std::vector<int16_t> samples, int sampleRate, int channels);
    /// Floats in -1..1 (clamped beyond).
    void SetSamples(std::span<const float> samples, int sampleRate, int channels);

    /// Floats in -1..1 with the problems met on the way (each logged as an error).
    struct Rendered {
        std::vector<float> samples;
        std::vector<std::string> problems;
    };
    /// Samples that take long to make: `render` runs on a worker thread while the game goes on (a scene goes on
    /// loading, its loading screen moving), and the first look at the clip waits for it to finish.
    void RenderLater(std::function<Rendered()> render, int sampleRate, int channels);

private:
    /// This clip, with a render that was running taken in.
    const SoundClip& Settled() const;

    struct Finished {
        std::vector<int16_t> samples;
        std::vector<std::string> problems;
    };
    mutable std::future<Finished> rendering_;
    int renderRate_ = 0;
    int renderChannels_ = 0;
    std::vector<int16_t> samples_;
    int sampleRate_ = 44100;
    int channels_ = 1;
    uint64_t version_ = 0;
};

}  // namespace eng
