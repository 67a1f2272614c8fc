/*
 * Describes a sound effect as an asset, draws one of its clips and copies its playback settings
 * onto a source that the caller supplies.
 */
#include "common/audio/sound.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"

namespace OpenWorldZorv {
namespace {
eng::AssetRegistration<Sound> registration("Sound");
}

void Sound::Describe(eng::Fields& f) {
    f("_clips", _clips);
    f("_volume", _volume, {.min = 0});
    f("_pitch", _pitch, {.min = 0.01});
    f("_pitchRandom", _pitchRandom, {.min = 0});
    f("_dopplerLevel", _dopplerLevel, {.min = 0, .max = 5});
    f("_enableCustomRolloff", _enableCustomRolloff);
    f("_customRolloffCurve", _customRolloffCurve);
}

eng::SoundClip* Sound::GetRandomClip(eng::Random& random) const {
    if (_clips.empty()) return nullptr;
    return _clips[size_t(random.Range(0, int(_clips.size())))];
}

// With _pitch 1 and _pitchRandom 0.1, a play lands between 0.9 and 1.1. With 0.05 and 0.2, a draw
// of -0.2 would give -0.15 and is raised to 0.01.
void Sound::SetupAudioSource(eng::AudioSource& source, eng::Random& random) const {
    source.volume = _volume;
    // Never below the engine's least pitch, however wide the variation.
    source.pitch = std::max(0.01f, _pitch + random.Range(-_pitchRandom, _pitchRandom));
    source.dopplerLevel = _dopplerLevel;
    // The flag alone is not enough: without any curve keys the sound uses the logarithmic
    // roll-off.
    if (_enableCustomRolloff && !_customRolloffCurve.empty()) {
        source.rolloff = eng::Rolloff::Custom;
        source.rolloffCurve = _customRolloffCurve;
    } else {
        source.rolloff = eng::Rolloff::Logarithmic;
        source.rolloffCurve.clear();
    }
}

}  // namespace OpenWorldZorv
