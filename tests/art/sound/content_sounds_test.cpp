// Every sound and piece of music in content/audio: it loads, it is not clipped, it is about as loud as the others,
// and a loop joins without a click. Set ZORV_SOUND_DUMP to a folder to get each one there as a WAV file.

#include <gtest/gtest.h>

#include <fmt/core.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "art/sound/levels.h"
#include "art/sound/music.h"
#include "art/sound/recipe.h"
#include "art/sound/sound_assets.h"
#include "art/sound/wav.h"
#include "engine/data/json.h"
#include "recipe_reader.h"

namespace art {
namespace {

namespace fs = std::filesystem;

struct Rendered {
    std::string name;
    std::vector<float> samples;
    bool loop = false;
    float level = 0;
};

std::string TypeOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    eng::Value v;
    eng::JsonError error;
    if (!eng::ParseJson(text.str(), v, error)) return "";
    const eng::Value* type = v.Find("type");
    return type && type->IsString() ? type->AsString() : "";
}

std::vector<Rendered> RenderContent(std::vector<std::string>& problems) {
    std::vector<Rendered> out;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator("content/audio"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string name = fs::relative(file, "content/audio").replace_extension().string();
        test::RecipeReader reader;
        std::string type = TypeOf(file);
        Rendered r{name};
        if (type == "SoundRecipe") {
            EffectRecipe recipe;
            reader.Read(file, recipe);
            r.samples = Render(recipe, kSoundSampleRate);
            r.loop = recipe.loop;
            r.level = recipe.level;
        } else if (type == "MusicClip") {
            MusicPattern music;
            reader.Read(file, music);
            r.samples = Render(music, kSoundSampleRate, &reader.problems);
            r.loop = true;
            r.level = music.level;
        } else {
            reader.problems.push_back("unknown type '" + type + "'");
        }
        for (const std::string& p : reader.problems)
            problems.push_back(name + ": " + p);
        out.push_back(std::move(r));
    }
    return out;
}

TEST(ContentSounds, LoadLevelAndLoopCleanly) {
    std::vector<std::string> problems;
    std::vector<Rendered> sounds = RenderContent(problems);
    for (const std::string& p : problems)
        ADD_FAILURE() << p;

    const char* dump = std::getenv("ZORV_SOUND_DUMP");
    std::string table =
        fmt::format("{:<28} {:>6} {:>8} {:>8} {:>8} {:>6}\n", "sound", "s", "RMS dB", "loud dB", "peak dB", "seam");
    for (const Rendered& r : sounds) {
        SCOPED_TRACE(r.name);
        ASSERT_FALSE(r.samples.empty());
        float peak = PeakDb(r.samples), loudness = LoudnessDb(r.samples, kSoundSampleRate, r.loop);
        EXPECT_LE(peak, kPeakCeiling + 0.01f);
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
            fs::path wav = fs::path(dump) / (r.name + ".wav");
            fs::create_directories(wav.parent_path());
            EXPECT_TRUE(WriteWav(wav.string(), r.samples, kSoundSampleRate));
        }
    }
    std::cout << table;
    EXPECT_GT(sounds.size(), 40u);
}

}  // namespace
}  // namespace art
