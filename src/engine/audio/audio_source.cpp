/*
 * Keeps the list of sounds one source is playing: at most one main play, started by Play, and any
 * number of one-shots beside it. New sounds enter through AddPlay, without a voice. The Audio
 * module found in OnEnable hands out play ids and takes voices back, so a play is released there
 * before it leaves the list. While audio_ is null, nothing can start.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {
namespace {
ComponentRegistration<AudioSource> registration("AudioSource");
}

void AudioSource::Describe(Fields& f) {
    f("clip", clip);
    f("bus", bus);
    f("volume", volume, {.min = 0});
    f("pitch", pitch, {.min = 0.01});
    f("loop", loop);
    f("playOnEnable", playOnEnable);
    f("spatial", spatial);
    f("minDistance", minDistance, {.unit = "m", .min = 0});
    f("maxDistance", maxDistance, {.unit = "m", .min = 0});
    f("rolloff", rolloff);
    f("rolloffCurve", rolloffCurve);
    f("dopplerLevel", dopplerLevel, {.min = 0, .max = 5});
    f.Method("Play", &AudioSource::Play);
    f.Method("Stop", &AudioSource::Stop);
}

// A cleared hasLastPosition_ marks the position kept from before a disable as stale. Registration
// comes before Play, so the module knows the source by the time it has a sound.
void AudioSource::OnEnable() {
    audio_ = world().module<Audio>();
    if (!audio_) return;
    audio_->Register(*this);
    hasLastPosition_ = false;
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    // Stop needs audio_ to give the voices back, so it runs before the pointer is cleared.
    Stop();
    if (audio_) audio_->Unregister(*this);
    audio_ = nullptr;
}

void AudioSource::Play() {
    auto main = std::find_if(plays_.begin(), plays_.end(), [](const Playing& p) { return p.main; });
    if (main != plays_.end()) {
        if (audio_) audio_->Release(*main);
        plays_.erase(main);
    }
    // The old main play is already gone here, so Play with a null or empty clip still ends what
    // was playing. One-shots go on.
    AddPlay(clip, 1, true);
}

void AudioSource::Stop() {
    for (Playing& p : plays_)
        if (audio_) audio_->Release(p);
    plays_.clear();
}

void AudioSource::PlayOneShot(SoundClip* sound, float volumeScale) {
    AddPlay(sound, std::max(0.0f, volumeScale), false);
}

void AudioSource::AddPlay(SoundClip* sound, float volumeScale, bool main) {
    // frameCount() waits for a clip that is still being rendered, so the first play of one can
    // block here.
    if (!audio_ || !sound || sound->frameCount() == 0 || !IsActiveAndEnabled()) return;
    Playing p;
    p.clip = sound;
    p.id = audio_->NextPlayId();
    p.volumeScale = volumeScale;
    p.main = main;
    plays_.push_back(p);
}

bool AudioSource::isPlaying() const {
    return std::any_of(plays_.begin(), plays_.end(), [](const Playing& p) { return p.main; });
}

double AudioSource::time() const {
    for (const Playing& p : plays_)
        if (p.main) return p.cursor;
    return 0;
}

int AudioSource::voicedCount() const {
    return int(std::count_if(plays_.begin(), plays_.end(), [](const Playing& p) { return p.voice >= 0; }));
}

float AudioSource::DistanceGain(Vec3 listener) const {
    if (!spatial) return 1;
    float d = Distance(transform().position(), listener);
    // The limits are put in order first: a maxDistance below minDistance counts as equal to it.
    float lo = std::max(minDistance, 0.0f);
    float hi = std::max(maxDistance, lo);
    switch (rolloff) {
        case Rolloff::Logarithmic:
            // With 1 m and 50 m, 10 m gives 0.1 and anything past 50 m stays at 0.02. A zero
            // minDistance returns early, as 0 / 0 would follow at distance 0.
            return lo <= 0 ? 0.0f : lo / std::clamp(d, lo, std::max(hi, lo));
        case Rolloff::Linear:
            if (d <= lo) return 1;
            // With 1 m and 50 m, 25.5 m gives 1 - 24.5 / 49 = 0.5. Equal limits make a step from 1
            // to 0.
            return hi > lo ? Clamp01(1 - (d - lo) / (hi - lo)) : 0.0f;
        case Rolloff::Custom: {
            if (rolloffCurve.empty()) return 1;
            if (d <= rolloffCurve.front().x) return std::max(0.0f, rolloffCurve.front().y);
            for (size_t i = 1; i < rolloffCurve.size(); ++i) {
                Vec2 a = rolloffCurve[i - 1], b = rolloffCurve[i];
                // Keys are expected in rising distance. With (0, 1) and (10, 0.2), 5 m gives 0.6;
                // past the last key its value holds.
                if (d <= b.x) return std::max(0.0f, b.x > a.x ? LerpUnclamped(a.y, b.y, (d - a.x) / (b.x - a.x)) : b.y);
            }
            return std::max(0.0f, rolloffCurve.back().y);
        }
    }
    return 1;
}

}  // namespace eng
