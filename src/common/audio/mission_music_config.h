#pragma once
// The music of one state: how loud the base track plays under it, and the layer tracks to choose from.

#include <vector>

#include "common/audio/game_music_state.h"
#include "engine/data/asset.h"

namespace eng {
class Random;
class SoundClip;
}  // namespace eng

namespace OpenWorldZorv {

class MissionMusicConfig : public eng::Asset {
public:
    GameMusicState musicState = GameMusicState::FreeRoam;
    float baseVolume = 0.05f;
    std::vector<eng::SoundClip*> layerClips;
    float layerVolume = 0.2f;

    void Describe(eng::Fields& f) override;
    /// Any one of the layer clips, each as likely; nullptr when there are none.
    eng::SoundClip* GetRandomClip(eng::Random& random) const;
};

}  // namespace OpenWorldZorv
