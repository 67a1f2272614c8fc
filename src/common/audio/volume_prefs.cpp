/*
 * Reads both volumes from the preferences, brought into 0..1, and passes them to the audio
 * module's buses; without that module Apply does nothing.
 */
#include "common/audio/volume_prefs.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/platform/prefs.h"
#include "engine/scene/world.h"

namespace OpenWorldZorv {
namespace {

float Stored(eng::World& world, const char* key, float fallback) {
    float v = world.prefs().GetFloat(key, fallback);
    // The finite test comes first because clamping lets not-a-number through; 1.7 reads as 1, and
    // an infinite value as the fallback.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : fallback;
}

}  // namespace

float VolumePrefs::Music(eng::World& world) {
    return Stored(world, kMusicKey, kMusicDefault);
}

float VolumePrefs::Sound(eng::World& world) {
    return Stored(world, kSoundKey, kSoundDefault);
}

void VolumePrefs::Apply(eng::World& world) {
    auto* audio = world.module<eng::Audio>();
    if (!audio) return;
    audio->SetBusVolume(eng::Bus::Music, Music(world));
    audio->SetBusVolume(eng::Bus::Effects, Sound(world));
}

}  // namespace OpenWorldZorv
