/*
 * Plays generated tones through the audio module and measures what comes out. With the loopback
 * device the test pulls the mixed samples itself: a frame of the world is stepped first, so that
 * sources, buses and the listener take effect, and then the same length of sound is rendered and
 * reduced to a level per channel. Other tests run without a device and look at playback clocks, or
 * ask a source for its distance gain directly.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace eng {
namespace {

using test::SceneFixture;

constexpr int kRate = 48000;
constexpr double kFrame = SceneFixture::kFrame;

/// A steady 500 Hz tone: one period is exactly 96 samples at 48 kHz, so it loops without a seam.
std::vector<float> ToneSamples(double seconds, float amplitude = 0.5f) {
    // The product is cut to a whole number of samples. Half a second gives 24000, which is 250
    // full periods, so such a clip also ends where it began.
    std::vector<float> samples(size_t(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * float(std::sin(2 * M_PI * 500.0 * double(i) / kRate));
    return samples;
}

std::unique_ptr<SoundClip> Tone(double seconds, float amplitude = 0.5f) {
    auto clip = std::make_unique<SoundClip>();
    clip->SetSamples(ToneSamples(seconds, amplitude), kRate, 1);
    return clip;
}

struct Levels {
    double left = 0;
    double right = 0;
    // Averages the power of the two channels, not their levels: 0.3 and 0.4 give sqrt((0.09 +
    // 0.16) / 2), about 0.354, and two equal channels give their own level.
    double both() const { return std::sqrt((left * left + right * right) / 2); }
};

/// A world whose sound goes to the loopback device, with the listener at the origin looking along +z.
class LoopbackFixture : public SceneFixture {
public:
    explicit LoopbackFixture(int voices = 8) {
        AudioOptions options;
        options.device = AudioOptions::Device::Loopback;
        options.loopbackSampleRate = kRate;
        options.maxVoices = voices;
        // The world takes ownership of the module; the fixture keeps a plain pointer to it for the
        // tests.
        audio = &world.AddModule(std::make_unique<Audio>(options));
        audio->SetListener(&Create("Ears").transform());
    }

    AudioSource& Source(Vec3 position, SoundClip& sound, Bus bus = Bus::Effects) {
        auto& s = Create("Source").Add<AudioSource>();
        s.transform().SetPosition(position);
        s.clip = &sound;
        s.bus = bus;
        s.spatial = true;
        s.loop = true;
        // Within 1 m the gain is full, and 1000 m lies far beyond the distances used here, so the
        // upper limit does not affect the levels.
        s.minDistance = 1;
        s.maxDistance = 1000;
        return s;
    }

    /// Steps one frame and renders the sound of that frame; returns each channel's level (RMS).
    Levels FrameLevels() {
        // The step comes before the render, so a change made by the test is already applied to the
        // sound that is measured.
        Frame(kFrame);
        // Left and right samples alternate, so the buffer holds two floats per sample frame, while
        // RenderLoopback is given the number of frames.
        std::vector<float> out(size_t(kRate * kFrame) * 2);
        EXPECT_TRUE(audio->RenderLoopback(out.data(), int(out.size() / 2)));
        Levels l;
        for (size_t i = 0; i < out.size(); i += 2) {
            l.left += out[i] * out[i];
            l.right += out[i + 1] * out[i + 1];
        }
        // The mean is taken over one channel's samples, which is half the buffer.
        size_t n = out.size() / 2;
        l.left = std::sqrt(l.left / n);
        l.right = std::sqrt(l.right / n);
        return l;
    }

    /// Levels after the device has settled on the sources' new gains.
    Levels SettledLevels() {
        // Three frames are rendered and thrown away and the fourth is returned, so a call moves
        // the world on by four frames. Tests that compare clocks have to count them.
        for (int i = 0; i < 3; ++i)
            FrameLevels();
        return FrameLevels();
    }

    Audio* audio = nullptr;
};

TEST(AudioLoopback, SourceOnTheRightIsLouderInTheRightChannel) {
    LoopbackFixture s;
    ASSERT_TRUE(s.audio->hasDevice());
    auto tone = Tone(1);
    s.Source({3, 0, 0}, *tone).Play();
    Levels right = s.SettledLevels();
    EXPECT_GT(right.right, 2 * right.left);

    // Turning the listener round puts the same source on the left.
    s.world.Find("Ears")->transform().SetEulerAngles({0, 180, 0});
    Levels turned = s.SettledLevels();
    EXPECT_GT(turned.left, 2 * turned.right);

    // Without a listener of its own the module asks the lookup (the main camera), here one facing the source.
    Transform& camera = s.Create("Camera").transform();
    // The source lies on +x. A yaw of 90 degrees faces it, so both channels should be equally
    // loud.
    camera.SetEulerAngles({0, 90, 0});
    s.audio->SetListener(nullptr);
    s.audio->SetListenerLookup([&camera](World&) { return &camera; });
    Levels ahead = s.SettledLevels();
    EXPECT_NEAR(ahead.left, ahead.right, ahead.right * 0.05);
}

TEST(AudioLoopback, AClipStillRenderingPlaysItsSamplesOnceDone) {
    LoopbackFixture s;
    test::LogCapture log;
    const std::vector<float> samples = ToneSamples(1);
    auto reference = Tone(1);
    SoundClip late;
    uint64_t before = late.version();
    late.RenderLater(
        [samples] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));  // still at work when the source starts
            return SoundClip::Rendered{samples, {"Tone: one problem met"}};
        },
        kRate, 1);
    AudioSource& first = s.Source({0, 0, 2}, late);
    first.Play();
    Levels rendered = s.SettledLevels();
    // Without this the two sources would sound together and the second measurement would include
    // the first.
    first.Stop();
    s.Source({0, 0, 2}, *reference).Play();
    Levels direct = s.SettledLevels();
    EXPECT_GT(direct.both(), 0.05);
    EXPECT_NEAR(rendered.both(), direct.both(), direct.both() * 0.05);
    EXPECT_GT(late.version(), before);
    // The samples given were floats, but samples() returns 16-bit values; both clips go through
    // the same conversion, so they can be compared exactly.
    EXPECT_EQ(late.samples(), reference->samples());
    EXPECT_TRUE(log.Has("Tone: one problem met"));

    // Samples set while a render runs win over it, whichever finishes first.
    SoundClip replaced;
    replaced.RenderLater([samples] { return SoundClip::Rendered{samples, {}}; }, kRate, 1);
    replaced.SetSamples(std::vector<int16_t>(10, 7), kRate, 1);
    EXPECT_EQ(replaced.samples(), std::vector<int16_t>(10, 7));
}

TEST(AudioLoopback, SpatialSourceFadesWithDistanceAndFlatOneDoesNot) {
    LoopbackFixture s;
    auto tone = Tone(1);
    AudioSource& source = s.Source({0, 0, 2}, *tone);
    source.Play();
    std::vector<double> levels;
    // With a minimum distance of 1 the gains are 1/2, 1/8 and 1/32.
    for (float distance : {2.0f, 8.0f, 32.0f}) {
        source.transform().SetPosition({0, 0, distance});
        levels.push_back(s.SettledLevels().both());
    }
    // Logarithmic roll-off from 1 m: each fourfold distance is a quarter of the level.
    EXPECT_NEAR(levels[1] / levels[0], 0.25, 0.03);
    EXPECT_NEAR(levels[2] / levels[1], 0.25, 0.03);

    source.spatial = false;
    Levels flat = s.SettledLevels();
    // At 2 m the spatial gain was 1/2, so the flat source at full gain is twice as loud as the
    // first level.
    EXPECT_NEAR(flat.both(), levels[0] * 2, levels[0] * 0.3);
    EXPECT_NEAR(flat.left, flat.right, flat.right * 0.02);
}

TEST(AudioLoopback, BusAtZeroSilencesOnlyItsOwnSources) {
    LoopbackFixture s;
    auto tone = Tone(1);
    s.Source({0, 0, 2}, *tone, Bus::Music).Play();
    ASSERT_GT(s.SettledLevels().both(), 0.01);

    s.audio->SetBusVolume(Bus::Music, 0);
    EXPECT_LT(s.SettledLevels().both(), 1e-6);

    s.Source({0, 0, 2}, *tone, Bus::Effects).Play();
    // The music source is still looping on its muted bus, so what is heard here comes from the
    // effects bus.
    EXPECT_GT(s.SettledLevels().both(), 0.01);
}

/// Frequency of the left channel over `frames`, from its upward zero crossings.
double RenderedFrequency(LoopbackFixture& s, int frames) {
    std::vector<float> out(size_t(frames) * 2);
    // Renders without stepping the world, so the pitch set by the last frame holds for the whole
    // measurement.
    s.audio->RenderLoopback(out.data(), frames);
    int crossings = 0;
    // Each left sample is compared with the one before it, hence the start at the second. A tenth
    // of a second of 500 Hz has about 50 crossings, and 50 * 48000 / 4800 = 500. One crossing more
    // or less shifts the result by 10 Hz, which the callers' tolerance of 15 allows for.
    for (size_t i = 2; i < out.size(); i += 2)
        if (out[i - 2] < 0 && out[i] >= 0) ++crossings;
    return crossings * double(kRate) / frames;
}

TEST(AudioLoopback, DopplerRaisesThePitchOfAnApproachingSource) {
    LoopbackFixture s;
    auto tone = Tone(2);
    AudioSource& source = s.Source({0, 0, 100}, *tone);
    source.dopplerLevel = 1;
    source.Play();
    s.FrameLevels();
    EXPECT_NEAR(RenderedFrequency(s, kRate / 10), 500, 15);

    // 34.3 m/s towards the listener, a tenth of the speed of sound: 1 / 0.9 of the pitch.
    for (int i = 0; i < 3; ++i) {
        // Speed is distance per frame, so the step is 34.3 m/s times the frame's length; a frame
        // has to pass after each move for it to count as motion.
        source.transform().SetPosition(source.transform().position() - Vec3(0, 0, float(34.3 * kFrame)));
        s.FrameLevels();
    }
    EXPECT_NEAR(RenderedFrequency(s, kRate / 10), 500 / 0.9, 15);

    source.dopplerLevel = 0;
    s.FrameLevels();
    EXPECT_NEAR(RenderedFrequency(s, kRate / 10), 500, 15);
}

TEST(AudioLoopback, QuietestGiveUpTheirVoicesAndComeBackWhereTheyWouldBe) {
    // Two voices for three sources, so one has to go without.
    LoopbackFixture s(2);
    ASSERT_EQ(s.audio->voiceCount(), 2);
    auto tone = Tone(1);
    AudioSource& near = s.Source({0, 0, 2}, *tone);
    AudioSource& middle = s.Source({0, 0, 4}, *tone);
    // The gains are 1/2, 1/4 and 1/40, which makes this the one to lose its voice. It still counts
    // as playing.
    AudioSource& far = s.Source({0, 0, 40}, *tone);
    for (AudioSource* a : {&near, &middle, &far})
        a->Play();
    s.SettledLevels();
    EXPECT_EQ(near.voicedCount(), 1);
    EXPECT_EQ(middle.voicedCount(), 1);
    EXPECT_EQ(far.voicedCount(), 0);
    EXPECT_TRUE(far.isPlaying());

    double before = far.time();
    // At 1 m its gain is 1, so the middle source with 1/4 is now the quietest.
    far.transform().SetPosition({0, 0, 1});
    s.Step(0.1);
    EXPECT_EQ(far.voicedCount(), 1);
    EXPECT_EQ(middle.voicedCount(), 0);
    // The clock went on without a voice, so the sound returns at the place it would have reached.
    EXPECT_NEAR(far.time(), before + 0.1, 0.02);
    EXPECT_EQ(s.audio->voicesInUse(), 2);
}

TEST(AudioLoopback, PausedSoundIsSilentAndGoesOnFromWhereItStopped) {
    LoopbackFixture s;
    auto tone = Tone(2);
    AudioSource& source = s.Source({0, 0, 2}, *tone);
    // Not looping, and only two seconds long: if the clock ran during the three-second pause
    // below, the clip would end.
    source.loop = false;
    source.Play();
    double loud = s.SettledLevels().both();
    ASSERT_GT(loud, 0.01);
    double at = source.time();

    s.audio->SetPaused(true);
    // The first frame after the pause may still carry the sound fading out, so the next one is
    // measured.
    s.FrameLevels();
    EXPECT_LT(s.FrameLevels().both(), 1e-4);
    s.Step(3);
    EXPECT_TRUE(source.isPlaying()) << "a paused clip does not play out";
    EXPECT_NEAR(source.time(), at, 0.02);

    s.audio->SetPaused(false);
    EXPECT_NEAR(s.SettledLevels().both(), loud, loud * 0.1);
    // SettledLevels has run four frames since the pause ended.
    EXPECT_NEAR(source.time(), at + 4 * kFrame, 0.02);
}

TEST(AudioSilent, ClipsKeepTheirClocksWithoutADevice) {
    SceneFixture s;
    Audio& audio = s.world.AddModule(std::make_unique<Audio>());
    EXPECT_FALSE(audio.hasDevice());
    auto shortClip = Tone(0.5);
    auto& source = s.Create("Source").Add<AudioSource>();
    source.clip = shortClip.get();
    source.Play();
    source.PlayOneShot(shortClip.get());
    source.PlayOneShot(shortClip.get());
    // The main clip and two one-shots of the same clip count separately.
    EXPECT_EQ(source.playingCount(), 3);

    // Sound runs in real time: a paused game still hears its clips end.
    s.world.time().timeScale = 0;
    s.Step(0.4);
    EXPECT_TRUE(source.isPlaying());
    // The clock is one frame behind the time stepped since Play.
    EXPECT_NEAR(source.time(), 0.4 - kFrame, 0.01);
    s.Step(0.2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.playingCount(), 0);

    source.loop = true;
    source.Play();
    s.Step(1.2);
    EXPECT_TRUE(source.isPlaying());
    // 1.2 seconds is two full rounds of the half-second clip plus 0.2.
    EXPECT_NEAR(source.time(), 0.2 - kFrame, 0.01);

    // Disabling stops it, and a disabled source does not start.
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, DistanceGainByRolloff) {
    SceneFixture s;
    auto& source = s.Create("Source").Add<AudioSource>();
    source.spatial = true;
    source.minDistance = 2;
    source.maxDistance = 10;
    // The keys are metres from the source, not measured from minDistance: 2 m lies halfway between
    // the first two keys and gives 0.75. Past the last key its value holds.
    source.rolloffCurve = {{0, 1}, {4, 0.5f}, {8, 0}};
    struct Case {
        Rolloff rolloff;
        float distance;
        float gain;
    } cases[] = {
        {Rolloff::Logarithmic, 1, 1}, {Rolloff::Logarithmic, 4, 0.5f}, {Rolloff::Logarithmic, 40, 0.2f},
        {Rolloff::Linear, 1, 1},      {Rolloff::Linear, 6, 0.5f},      {Rolloff::Linear, 12, 0},
        {Rolloff::Custom, 2, 0.75f},  {Rolloff::Custom, 6, 0.25f},     {Rolloff::Custom, 20, 0},
    };
    for (const Case& c : cases) {
        source.rolloff = c.rolloff;
        EXPECT_NEAR(source.DistanceGain({0, 0, c.distance}), c.gain, 1e-5)
            << "rolloff " << int(c.rolloff) << " at " << c.distance << " m";
    }
    source.spatial = false;
    EXPECT_EQ(source.DistanceGain({0, 0, 1000}), 1);
}

}  // namespace
}  // namespace eng
