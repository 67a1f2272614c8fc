#include "engine/audio/sound_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"

namespace eng {

void SoundClip::SetSamples(std::vector<int16_t> samples, int sampleRate, int channels) {
    ++version_;
    if (sampleRate < 8000 || sampleRate > 192000 || (channels != 1 && channels != 2)) {
        log::Error("Sound clip '{}': unsupported format ({} Hz, {} channels)", path(), sampleRate, channels);
        samples_.clear();
        return;
    }
    samples.resize(samples.size() - samples.size() % size_t(channels));
    samples_ = std::move(samples);
    sampleRate_ = sampleRate;
    channels_ = channels;
}

void SoundClip::SetSamples(std::span<const float> samples, int sampleRate, int channels) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        return int16_t(std::lround(clamped * 32767.0f));
    });
    SetSamples(std::move(pcm), sampleRate, channels);
}

}  // namespace eng
