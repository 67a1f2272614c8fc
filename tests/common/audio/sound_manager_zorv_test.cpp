/*
 * Drives the sound manager in a small test world and checks what becomes of its pooled audio
 * sources. A one-shot takes a source out of the pool and the passing of game time brings it back,
 * while a loop moves its source onto a target and keeps it until the handle is stopped. The
 * fixture installs the audio module and the sound content first, then each test builds a manager
 * and steps the world. The last test follows stored volume settings to the mixer buses instead.
 */
#include "common/audio/sound_manager_zorv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/audio/sound.h"
#include "common/audio/volume_prefs.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_clip.h"
#include "engine/platform/prefs.h"
#include "support/scene_fixture.h"

namespace OpenWorldZorv {
namespace {

using eng::test::SceneFixture;

struct SoundManagerTest : ::testing::Test {
    SceneFixture s;
    // Borrowed from the world, which holds the module; the volume test reads the bus levels
    // through it.
    eng::Audio* audio = nullptr;

    void SetUp() override {
        audio = &s.world.AddModule(std::make_unique<eng::Audio>());
        // Both sounds that have a clip share this 2 s one, so a step of 2.2 s outlasts whichever
        // was played.
        s.AddContent("clips/Long", R"({"type": "SoundRecipe", "length": 2,
            "layers": [{"wave": "Sine", "length": 2, "frequency": 440}]})");
        s.AddContent("sounds/Plain", R"({"type": "Sound", "_clips": ["clips/Long"], "_volume": 0.7})");
        s.AddContent("sounds/Curved", R"({"type": "Sound", "_clips": ["clips/Long"], "_enableCustomRolloff": true,
            "_customRolloffCurve": [[0, 1], [5, 0]]})");
        // Has no clips, which gives the loop test a sound that loads but cannot be played.
        s.AddContent("sounds/Silent", R"({"type": "Sound"})");
    }
    Sound* Load(std::string_view path) { return s.Content().Load<Sound>(path); }
    // Builds a new "Sounds" object on each call. The string opens three braces (root, components,
    // manager) and the "}}}" after the pool size closes them.
    SoundManagerZorv& Manager(int poolSize = 10) {
        std::string json = R"({"name": "Sounds", "components": {"SoundManagerZorv": {"initialPoolSize": )" +
                           std::to_string(poolSize) + "}}}";
        auto* m = s.Build(json)->Get<SoundManagerZorv>();
        return *m;
    }
    // Counts sources parented to the manager, busy or idle. One that rides on a loop target hangs
    // elsewhere and is not counted, unlike sourcePool(), which holds the idle ones.
    int PooledCount() {
        eng::Object* sounds = s.world.Find("Sounds");
        int n = 0;
        for (eng::Object* c : sounds->children())
            n += c->name() == SoundManagerZorv::kPooledName;
        return n;
    }
};

TEST_F(SoundManagerTest, AOneShotHoldsItsSourceForTheClipsLengthOfGameTime) {
    SoundManagerZorv& m = Manager();
    Sound* plain = Load("sounds/Plain");
    // The real length is read back because the built clip may differ from the recipe's 2 s by a
    // little; the later step is derived from it.
    double length = plain->Clips()[0]->length();
    ASSERT_NEAR(length, 2.0, 0.05);

    m.PlaySound(plain, eng::Vec3(3, 0, 4), true);
    ASSERT_EQ(m.sourcePool().size(), 9u);
    // The busy source is found by looking for the child that is playing, and the pointer is kept
    // to see what the same source looks like after its return.
    eng::AudioSource* busy = nullptr;
    for (eng::Object* c : s.world.Find("Sounds")->children())
        if (c->Get<eng::AudioSource>()->isPlaying()) busy = c->Get<eng::AudioSource>();
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(busy->spatial);
    EXPECT_FLOAT_EQ(busy->minDistance, 1);
    EXPECT_FLOAT_EQ(busy->maxDistance, 20);
    EXPECT_FLOAT_EQ(busy->volume, 0.7f);
    EXPECT_EQ(busy->transform().position(), eng::Vec3(3, 0, 4));

    s.Step(1.0);
    // With the scale at 0, the 5 s step adds no game time, so a return timed by real time would
    // show up here as a tenth pooled source.
    s.world.time().timeScale = 0;
    s.Step(5.0);
    EXPECT_EQ(m.sourcePool().size(), 9u) << "a frozen game keeps the sound's source";
    s.world.time().timeScale = 1;
    // One second of game time has already run, so for a 2 s clip this adds 1.05 s and ends 0.05 s
    // past the clip's end.
    s.Step(length - 1.0 + 0.05);
    EXPECT_EQ(m.sourcePool().size(), 10u);
    EXPECT_FALSE(busy->isPlaying());
    EXPECT_EQ(busy->clip, nullptr);
}

TEST_F(SoundManagerTest, WhenEverySourceIsBusyANewOneJoinsThePoolForGood) {
    SoundManagerZorv& m = Manager();
    Sound* plain = Load("sounds/Plain");
    // Ten plays empty the pool of ten and the eleventh has to create a source.
    for (int i = 0; i < 11; ++i)
        m.PlaySound(plain, eng::Vec3(0), false);
    EXPECT_EQ(PooledCount(), 11);
    EXPECT_TRUE(m.sourcePool().empty());
    // All eleven clips end within this step, and the extra source goes back with the rest: the
    // pool is now 11, not 10.
    s.Step(2.2);
    EXPECT_EQ(m.sourcePool().size(), 11u);
    EXPECT_EQ(PooledCount(), 11);
}

TEST_F(SoundManagerTest, ASoundWithoutACurveDoesNotInheritThePreviousSoundsRolloff) {
    // A pool of one forces the second sound onto the source the first one used.
    SoundManagerZorv& m = Manager(1);
    m.PlaySound(Load("sounds/Curved"), eng::Vec3(0), true);
    auto* source = s.world.Find("Sounds")->children()[0]->Get<eng::AudioSource>();
    EXPECT_EQ(source->rolloff, eng::Rolloff::Custom);
    // Runs past the 2 s clip so that the source is idle again; otherwise the next play would
    // create a second one.
    s.Step(2.2);

    m.PlaySound(Load("sounds/Plain"), eng::Vec3(0), true);
    ASSERT_EQ(PooledCount(), 1) << "the same pooled source plays again";
    // Both the mode and the curve have to be reset on reuse, since the source still carries what
    // the curved sound set.
    EXPECT_EQ(source->rolloff, eng::Rolloff::Logarithmic);
    EXPECT_TRUE(source->rolloffCurve.empty());
}

TEST_F(SoundManagerTest, ALoopRidesOnItsTargetUntilStopped) {
    SoundManagerZorv& m = Manager(2);
    eng::Object& typist = s.Create("Typist");
    typist.transform().SetPosition(eng::Vec3(5, 1, 0));

    // No target, no clip and no sound are each refused with an empty handle, and the pool must
    // still hold both sources afterwards.
    EXPECT_FALSE(m.PlayLoopSound(Load("sounds/Plain"), nullptr, false).source);
    EXPECT_FALSE(m.PlayLoopSound(Load("sounds/Silent"), &typist.transform(), false).source);
    EXPECT_FALSE(m.PlayLoopSound(nullptr, &typist.transform(), false).source);
    EXPECT_EQ(m.sourcePool().size(), 2u);

    LoopingSoundHandle handle = m.PlayLoopSound(Load("sounds/Plain"), &typist.transform(), false);
    ASSERT_TRUE(handle.source);
    EXPECT_EQ(handle.source->object().parent(), &typist);
    EXPECT_TRUE(handle.source->loop);
    // The target moves after the loop has started; the source follows because it is now the
    // target's child.
    typist.transform().SetPosition(eng::Vec3(0, 0, 9));
    EXPECT_EQ(handle.source->transform().position(), eng::Vec3(0, 0, 9));
    s.Step(5);
    EXPECT_TRUE(handle.source->isPlaying()) << "nothing returns a loop on its own";

    // Stopping clears the handle's reference, so a plain pointer is needed to inspect the source
    // afterwards.
    eng::AudioSource* source = handle.source.Get();
    m.StopLoopSound(handle);
    EXPECT_FALSE(handle.source);
    EXPECT_EQ(source->object().parent(), s.world.Find("Sounds"));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->loop);
    m.StopLoopSound(handle);
    EXPECT_EQ(m.sourcePool().size(), 2u) << "a second stop returns nothing twice";
}

TEST_F(SoundManagerTest, ALoopLostWithItsTargetIsSkippedByThePool) {
    SoundManagerZorv& m = Manager(1);
    eng::Object& bomb = s.Create("Bomb");
    LoopingSoundHandle handle = m.PlayLoopSound(Load("sounds/Plain"), &bomb.transform(), true);
    // The source is the bomb's child and goes with it, which leaves the manager with neither an
    // idle nor a busy source.
    s.world.Destroy(bomb);
    s.Frame();
    EXPECT_FALSE(handle.source);
    m.StopLoopSound(handle);
    m.PlaySound(Load("sounds/Plain"), eng::Vec3(0), false);
    EXPECT_EQ(PooledCount(), 1) << "a fresh source replaces the lost one";
}

TEST_F(SoundManagerTest, OneManagerLivesAcrossScenesAndLaterCopiesRemoveThemselves) {
    SoundManagerZorv& first = Manager();
    EXPECT_EQ(SoundManagerZorv::Instance(), &first);
    s.world.UnloadScene();
    s.Frame();
    ASSERT_EQ(SoundManagerZorv::Instance(), &first);

    // A second manager built while the first is alive must remove its whole object and leave the
    // first one's pool of 10 as it was.
    s.Build(R"({"name": "Sounds2", "components": {"SoundManagerZorv": {}}})");
    s.Frame();
    EXPECT_EQ(s.world.Find("Sounds2"), nullptr);
    EXPECT_EQ(SoundManagerZorv::Instance(), &first);
    EXPECT_EQ(first.sourcePool().size(), 10u);
}

TEST_F(SoundManagerTest, StoredVolumesReachTheBusesWithinRange) {
    struct Case {
        float music, sound;
        float expectMusic, expectSound;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In-range values pass unchanged, -3 and 40 are clamped to 0 and 1, and NaN, which a plain
    // comparison would not catch, falls back to 0.2 for music and 1 for effects.
    for (Case c : {Case{0.5f, 0.25f, 0.5f, 0.25f}, Case{-3, 40, 0, 1}, Case{nan, nan, 0.2f, 1}}) {
        s.world.prefs().SetFloat(VolumePrefs::kMusicKey, c.music);
        s.world.prefs().SetFloat(VolumePrefs::kSoundKey, c.sound);
        VolumePrefs::Apply(s.world);
        EXPECT_FLOAT_EQ(audio->busVolume(eng::Bus::Music), c.expectMusic) << c.music;
        EXPECT_FLOAT_EQ(audio->busVolume(eng::Bus::Effects), c.expectSound) << c.sound;
    }
    s.world.prefs().DeleteAll();
    Manager();
    EXPECT_FLOAT_EQ(audio->busVolume(eng::Bus::Effects), 1) << "the default, set by the manager";
}

}  // namespace
}  // namespace OpenWorldZorv
