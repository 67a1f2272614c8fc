#pragma once
// The generated sounds as clips that content names by path: a recipe or a piece of music, rendered as it loads.

#include "art/sound/music.h"
#include "art/sound/recipe.h"
#include "engine/audio/sound_clip.h"

namespace art {

inline constexpr int kSoundSampleRate = 44100;

class SoundRecipe : public eng::SoundClip {
public:
    EffectRecipe recipe;

    void Describe(eng::Fields& fields) override { recipe.Describe(fields); }
    void OnLoaded() override;
};

class MusicClip : public eng::SoundClip {
public:
    MusicPattern music;

    void Describe(eng::Fields& fields) override { music.Describe(fields); }
    void OnLoaded() override;
};

}  // namespace art
