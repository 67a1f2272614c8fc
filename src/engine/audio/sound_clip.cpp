#include "engine/audio/sound_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"

namespace eng {
namespace {

std::vector<int16_t> ToPcm(std::span<const float> samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        return int16_t(std::lround(clamped * 32767.0f));
    });
    return pcm;
}

}  // namespace

void SoundClip::SetSamples(std::vector<int16_t> samples, int sampleRate, int channels) {
    // New samples replace a render still running, which is waited for so that it cannot outlive this clip.
    if (rendering_.valid()) rendering_.get();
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
    SetSamples(ToPcm(samples), sampleRate, channels);
}

void SoundClip::RenderLater(std::function<Rendered()> render, int sampleRate, int channels) {
    if (rendering_.valid()) rendering_.get();
    renderRate_ = sampleRate;
    renderChannels_ = channels;
    // A finished render waits for its clip's first use as 16-bit samples, half the size of the floats.
    rendering_ = std::async(std::launch::async, [render = std::move(render)] {
        Rendered rendered = render();
        return Finished{ToPcm(rendered.samples), std::move(rendered.problems)};
    });
}

const SoundClip& SoundClip::Settled() const {
    if (!rendering_.valid()) return *this;
    Finished rendered = rendering_.get();
    for (const std::string& problem : rendered.problems)
        log::Error("{}", problem);
    // The accessors are const and take the finished render in; no clip is ever made a constant.
    const_cast<SoundClip*>(this)->SetSamples(std::move(rendered.samples), renderRate_, renderChannels_);
    return *this;
}

}  // namespace eng
