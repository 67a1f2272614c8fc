#include <gtest/gtest.h>

#include <cmath>

#include "art/sound/dsp.h"
#include "art/sound/levels.h"
#include "art/sound/music.h"
#include "art/sound/recipe.h"

namespace art {
namespace {

constexpr int kRate = 44100;

/// Level of a steady sine of `hz` after the filter, relative to before, dB.
float ThroughFilter(FilterKind kind, float cutoff, float hz) {
    std::vector<float> s(kRate / 2);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = std::sin(2 * float(M_PI) * hz * float(i) / kRate);
    float before = RmsDb(std::span(s).subspan(s.size() / 2));
    dsp::FilterAll(s, kind, cutoff, kRate);
    return RmsDb(std::span(s).subspan(s.size() / 2)) - before;
}

TEST(Synth, FiltersPassTheirBandAndCutTheRest) {
    struct Case {
        FilterKind kind;
        float hz;
        bool passes;
    } cases[] = {
        {FilterKind::LowPass, 200, true},     {FilterKind::LowPass, 8000, false}, {FilterKind::HighPass, 8000, true},
        {FilterKind::HighPass, 100, false},   {FilterKind::BandPass, 1000, true}, {FilterKind::BandPass, 100, false},
        {FilterKind::BandPass, 10000, false},
    };
    for (const Case& c : cases) {
        float db = ThroughFilter(c.kind, 1000, c.hz);
        if (c.passes)
            EXPECT_GT(db, -1.5f) << int(c.kind) << " at " << c.hz << " Hz";
        else
            EXPECT_LT(db, -15.0f) << int(c.kind) << " at " << c.hz << " Hz";
    }
}

EffectRecipe NoisyTone() {
    EffectRecipe r;
    Layer tone;
    tone.wave = Wave::Triangle;
    tone.frequency = 123.4f;  // no whole number of periods in the loop
    tone.length = 1.0f;
    Layer hiss;
    hiss.wave = Wave::Noise;
    hiss.length = 1.0f;
    hiss.gain = 0.05f;
    r.layers = {tone, hiss};
    return r;
}

TEST(Synth, SameRecipeSameSamplesAndTheSeedChangesTheNoise) {
    EffectRecipe r = NoisyTone();
    EXPECT_EQ(Render(r, kRate), Render(r, kRate));
    EffectRecipe other = r;
    other.seed = 2;
    EXPECT_NE(Render(r, kRate), Render(other, kRate));
}

TEST(Synth, LoudSoundsAreBroughtToTheCommonLevelUnderTheCeiling) {
    EffectRecipe r = NoisyTone();
    for (Layer& l : r.layers)
        l.gain *= 20;  // far past full scale before levelling
    std::vector<float> s = Render(r, kRate);
    EXPECT_LE(PeakDb(s), kPeakCeiling + 0.01f);
    EXPECT_NEAR(LoudnessDb(s, kRate), kTargetLoudness, 1.0f);
}

TEST(Synth, LoopJoinsItsEndToItsStart) {
    EffectRecipe r = NoisyTone();
    r.length = 0.9f;  // the layers run on past the end; a cut there would click
    r.loop = true;
    std::vector<float> loop = Render(r, kRate);
    r.loopFade = 0;
    std::vector<float> cut = Render(r, kRate);
    ASSERT_EQ(loop.size(), size_t(0.9 * kRate));
    SeamCheck seam = CheckSeam(loop);
    EXPECT_LT(seam.jump, 3.0f);
    // The same sound cut without a crossfade has a step at the seam far beyond its usual ones.
    EXPECT_GT(CheckSeam(cut).jump, 5.0f);
}

TEST(Music, NoteNames) {
    struct Case {
        const char* name;
        float hz;
    } cases[] = {{"a4", 440},      {"a3", 220}, {"c4", 261.63f}, {"c#4", 277.18f}, {"eb4", 311.13f}, {"b3", 246.94f},
                 {"bb3", 233.08f}, {"h4", 0},   {"a", 0},        {"a44", 0},       {"c#", 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(NoteFrequency(c.name), c.hz, 0.02f) << c.name;
}

MusicPattern OneNote(const std::string& notes) {
    MusicPattern m;
    m.tempo = 120;
    m.steps = 8;
    Instrument organ;
    organ.name = "organ";
    organ.gated = true;
    Layer l;
    l.wave = Wave::Triangle;
    l.envelope.release = 0.05f;
    organ.layers = {l};
    m.instruments = {organ};
    m.tracks = {{"organ", notes}};
    return m;
}

TEST(Music, ANoteHeldOverTheEndSoundsOnAtTheStart) {
    // Eight steps of 0.125 s; the note starts on the last and is held over the first two.
    std::vector<float> s = Render(OneNote("- - . . . . . a4"), kRate);
    ASSERT_EQ(s.size(), size_t(kRate));
    size_t step = kRate / 8;
    EXPECT_GT(RmsDb(std::span(s).subspan(step / 2, step)), -40);      // still held at the start
    EXPECT_LT(RmsDb(std::span(s).subspan(3 * step, 3 * step)), -80);  // silent in the middle
    EXPECT_GT(RmsDb(std::span(s).subspan(7 * step, step)), -40);
    EXPECT_LT(CheckSeam(s).jump, 3.0f);
}

TEST(Music, UnknownInstrumentsAndNotesAreReported) {
    MusicPattern m = OneNote("a4 zz . .");
    m.tracks.push_back({"tuba", "x"});
    std::vector<std::string> problems;
    std::vector<float> s = Render(m, kRate, &problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("zz"), std::string::npos);
    EXPECT_NE(problems[1].find("tuba"), std::string::npos);
    EXPECT_GT(RmsDb(s), -60);  // the good notes still play
}

}  // namespace
}  // namespace art
