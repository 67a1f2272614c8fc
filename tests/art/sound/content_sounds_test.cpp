// Every sound and piece of music in content/audio: it loads, it is not clipped, it is about as loud as the others,
// and a loop joins without a click. Set ZORV_SOUND_DUMP to a folder to get each one there as a WAV file.

#include <gtest/gtest.h>

#include <fmt/core.h>
#include <cstdlib>
#include <filesystem>

#include "art/sound/levels.h"
#include "art/sound/sound_assets.h"
#include "art/sound/wav.h"
#include "engine/data/content_library.h"
#include "engine/scene/world.h"

namespace art {
namespace {

namespace fs = std::filesystem;

// level is an offset in dB from the common loudness, as the check adds it to kTargetLoudness.
struct Rendered {
    std::string name;
    std::vector<float> samples;
    bool loop = false;
    float level = 0;
};

/// Loads every file of content/audio as content does, by path.
std::vector<Rendered> LoadContent(eng::ContentLibrary& library) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(library.root() / "audio"))
        if (entry.path().extension() == ".json")
            paths.push_back(fs::relative(entry.path(), library.root()).replace_extension().generic_string());
    // Directory iteration has no fixed order; sorting keeps the printed table the same from run to
    // run.
    std::sort(paths.begin(), paths.end());
    std::vector<Rendered> out;
    for (const std::string& path : paths) {
        Rendered r{path.substr(std::string("audio/").size())};
        auto* clip = library.Load<eng::SoundClip>(path);
        if (!clip) {
            ADD_FAILURE() << path << " did not load as a sound";
            continue;
        }
        // Full scale of a 16-bit sample becomes 1.0; -32768 lands just past -1.
        for (int16_t v : clip->samples())
            r.samples.push_back(float(v) / 32767.0f);
        // Recipes say themselves whether they loop, and music always counts as a loop. A clip of
        // another class keeps loop false and level 0, so it gets no seam check and has to meet the
        // common loudness as it is.
        if (auto* recipe = dynamic_cast<SoundRecipe*>(clip)) {
            r.loop = recipe->recipe.loop;
            r.level = recipe->recipe.level;
        } else if (auto* music = dynamic_cast<MusicClip*>(clip)) {
            r.loop = true;
            r.level = music->music.level;
        }
        out.push_back(std::move(r));
    }
    return out;
}

TEST(ContentSounds, LoadLevelAndLoopCleanly) {
    eng::World world;
    eng::ContentLibrary library(world, eng::ContentLibrary::FindContentFolder(fs::current_path()));
    std::vector<Rendered> sounds = LoadContent(library);
    EXPECT_EQ(library.errors().count(), 0) << library.errors().first();

    // Null when the variable is not set; then no file is written.
    const char* dump = std::getenv("ZORV_SOUND_DUMP");
    std::string table =
        fmt::format("{:<28} {:>6} {:>8} {:>8} {:>8} {:>6}\n", "sound", "s", "RMS dB", "loud dB", "peak dB", "seam");
    for (const Rendered& r : sounds) {
        SCOPED_TRACE(r.name);
        ASSERT_FALSE(r.samples.empty());
        float peak = PeakDb(r.samples), loudness = LoudnessDb(r.samples, kSoundSampleRate, r.loop);
        EXPECT_LE(peak, kPeakCeiling + 0.01f);
        // A sound with level -6 has to measure within 1.5 dB of kTargetLoudness - 6.
        EXPECT_NEAR(loudness, kTargetLoudness + r.level, 1.5f);
        SeamCheck seam;
        if (r.loop) {
            seam = CheckSeam(r.samples);
            EXPECT_LT(seam.jump, 4.0f);
        }
        table += fmt::format("{:<28} {:>6.2f} {:>8.1f} {:>8.1f} {:>8.1f} {:>6}\n", r.name,
                             double(r.samples.size()) / kSoundSampleRate, RmsDb(r.samples), loudness, peak,
                             r.loop ? fmt::format("{:.2f}", seam.jump) : "");
        if (dump) {
            // Names keep their subfolders, so audio/ui/click is written as ui/click.wav and its
            // folder has to be made first.
            fs::path wav = fs::path(dump) / (r.name + ".wav");
            fs::create_directories(wav.parent_path());
            EXPECT_TRUE(WriteWav(wav.string(), r.samples, kSoundSampleRate));
        }
    }
    std::cout << table;
    // Guards against a wrong or empty folder, with which the loop above would pass without
    // checking a sound.
    EXPECT_GT(sounds.size(), 40u);
}

}  // namespace
}  // namespace art
