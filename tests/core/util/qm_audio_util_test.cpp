/*
 * Plays clips through the sound helpers in a world that holds no objects of its own, so the object
 * counts are exactly the sources the helpers made. The shared source is looked up by name after
 * each step instead of being kept, because unloading the scene replaces it.
 */
#include "core/util/qm_audio_util.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"
#include "support/scene_fixture.h"

namespace QM_Util {
namespace {

using eng::test::SceneFixture;

struct QMAudioUtilTest : ::testing::Test {
    SceneFixture s;
    eng::SoundClip click, page;

    void SetUp() override {
        s.world.AddModule(std::make_unique<eng::Audio>());
        click.SetSamples(std::vector<int16_t>(22050, 100), 44100, 1);  // 0.5 s
        page.SetSamples(std::vector<int16_t>(22050, 200), 44100, 1);
    }
    // Null means that no object has the source's name, or that the one found carries no
    // AudioSource.
    eng::AudioSource* Shared() {
        eng::Object* o = s.world.Find(QMAudioUtil::kSourceName);
        return o ? o->Get<eng::AudioSource>() : nullptr;
    }
};

TEST_F(QMAudioUtilTest, TheSharedSourceDropsASecondSoundUnlessItOverrides) {
    QMAudioUtil::PlaySfx(s.world, nullptr, true);
    EXPECT_EQ(Shared(), nullptr) << "no clip, no source";

    QMAudioUtil::PlaySfx(s.world, &click, false);
    QMAudioUtil::PlaySfx(s.world, &page, false);
    ASSERT_NE(Shared(), nullptr);
    EXPECT_EQ(Shared()->clip, &click);
    QMAudioUtil::PlaySfx(s.world, &page, true);
    EXPECT_EQ(Shared()->clip, &page);
    EXPECT_EQ(Shared()->playingCount(), 1);
    EXPECT_EQ(s.world.ObjectCount(), 1u);
}

TEST_F(QMAudioUtilTest, AfterASceneIsUnloadedTheNextSoundMakesAFreshSource) {
    QMAudioUtil::PlaySfx(s.world, &click, false);
    uint64_t first = Shared()->InstanceId();
    s.world.UnloadScene();
    s.Frame();
    QMAudioUtil::PlaySfx(s.world, &page, false);
    ASSERT_NE(Shared(), nullptr);
    // Ids are compared because the old pointer is dead after the unload, and a new source could
    // get the same address.
    EXPECT_NE(Shared()->InstanceId(), first);
    EXPECT_EQ(Shared()->clip, &page);
}

TEST_F(QMAudioUtilTest, AThrowAwaySourceLivesForTheClipAndOneSecond) {
    QMAudioUtil::PlaySfxNew(s.world, &click);
    QMAudioUtil::PlaySfxNew(s.world, &page);
    // Only throw-away sources exist here, so they carry the shared source's name too.
    ASSERT_NE(Shared(), nullptr);
    EXPECT_TRUE(Shared()->isPlaying());
    EXPECT_EQ(s.world.ObjectCount(), 2u);
    s.Step(1.4);
    // A clip lasts 22050 / 44100 = 0.5 s, so its source is due to go at 1.5 s: present at 1.4 s,
    // gone at 1.6 s.
    EXPECT_EQ(s.world.ObjectCount(), 2u);
    s.Step(0.2);
    EXPECT_EQ(s.world.ObjectCount(), 0u);
}

}  // namespace
}  // namespace QM_Util
