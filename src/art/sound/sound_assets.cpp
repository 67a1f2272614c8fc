#include "art/sound/sound_assets.h"

#include <fmt/core.h>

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
    // A piece takes a good part of a second to render: the pieces of a scene render side by side on workers while
    // the scene goes on loading.
    RenderLater(
        [music = music, name = path()] {
            Rendered rendered;
            std::vector<std::string> problems;
            rendered.samples = Render(music, kSoundSampleRate, &problems);
            for (const std::string& p : problems)
                rendered.problems.push_back(fmt::format("Music '{}': {}", name, p));
            return rendered;
        },
        kSoundSampleRate, 1);
}

}  // namespace art
