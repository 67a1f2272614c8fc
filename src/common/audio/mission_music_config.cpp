/*
 * Holds the volumes and layer clips of one music state as an asset, and draws a random clip from
 * them.
 */
#include "common/audio/mission_music_config.h"

#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"

namespace OpenWorldZorv {
namespace {
eng::AssetRegistration<MissionMusicConfig> registration("MissionMusicConfig");
}

void MissionMusicConfig::Describe(eng::Fields& f) {
    f("musicState", musicState);
    f("baseVolume", baseVolume, {.min = 0});
    f("layerClips", layerClips);
    f("layerVolume", layerVolume, {.min = 0});
}

eng::SoundClip* MissionMusicConfig::GetRandomClip(eng::Random& random) const {
    // An empty list has no valid index to draw; with three clips the draw below gives 0, 1 or 2.
    if (layerClips.empty()) return nullptr;
    return layerClips[size_t(random.Range(0, int(layerClips.size())))];
}

}  // namespace OpenWorldZorv
