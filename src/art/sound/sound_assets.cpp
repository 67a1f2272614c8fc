#include "art/sound/sound_assets.h"

#include "engine/platform/log.h"
#include "engine/scene/registry.h"

namespace art {
namespace {
eng::AssetRegistration<SoundRecipe> recipeRegistration("SoundRecipe");
eng::AssetRegistration<MusicClip> musicRegistration("MusicClip");
}  // namespace

void SoundRecipe::OnLoaded() {
    std::vector<float> samples = Render(recipe, kSoundSampleRate);
    if (samples.empty()) eng::log::Error("Sound '{}' renders to nothing: it has no layers or no length", path());
    SetSamples(samples, kSoundSampleRate, 1);
}

void MusicClip::OnLoaded() {
    std::vector<std::string> problems;
    std::vector<float> samples = Render(music, kSoundSampleRate, &problems);
    for (const std::string& p : problems)
        eng::log::Error("Music '{}': {}", path(), p);
    SetSamples(samples, kSoundSampleRate, 1);
}

}  // namespace art
