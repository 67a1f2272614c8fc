/*
 * Tests how the music manager mixes a constant base track, a layer that depends on the game state,
 * and an area's ambience. A state change picks a config and fades layer and base from their
 * present volumes to that config's values; an ambience switch fades the old clip out and then the
 * new one in. Most tests step to the middle of a fade and compare the volume with the halfway
 * value. The manager reads its sources, configs and start state when its object is activated, so
 * these must be set before.
 */
#include "common/audio/game_bg_music_manager_zorv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/audio/area_ambience_trigger.h"
#include "common/audio/mission_music_config.h"
#include "common/audio/volume_prefs.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "support/scene_fixture.h"

namespace OpenWorldZorv {
namespace {

using eng::test::SceneFixture;
// Half of the 1.5 s that a fade takes. Stepping by it lands in the middle, where the expected
// volume is the mean of start and target.
constexpr float kHalfFade = 0.75f;

// Constant, non-silent mono samples: the tests look at volumes and positions, never at the sound
// itself.
void Fill(eng::SoundClip& clip, float seconds) {
    clip.SetSamples(std::vector<int16_t>(size_t(44100 * seconds), 500), 44100, 1);
}

struct MusicTest : ::testing::Test {
    SceneFixture s;
    eng::Audio* audio = nullptr;
    eng::SoundClip base, fightLoop, driveLoop, city, docks;
    MissionMusicConfig freeRoam, fight, driving, bomb;
    eng::AudioSource *baseSource = nullptr, *layer = nullptr, *ambience = nullptr;
    GameBGMusicManagerZorv* music = nullptr;

    // The audio module is added to the world before Start creates the sources that need it.
    void SetUp() override {
        audio = &s.world.AddModule(std::make_unique<eng::Audio>());
        for (eng::SoundClip* clip : {&base, &fightLoop, &driveLoop, &city, &docks})
            Fill(*clip, 4);
        freeRoam.musicState = GameMusicState::FreeRoam;  // no layer: the base alone
        freeRoam.baseVolume = 0.3f;
        fight.musicState = GameMusicState::FightMission;
        fight.layerClips = {&fightLoop};
        fight.layerVolume = 0.6f;
        fight.baseVolume = 0.05f;
        driving.musicState = GameMusicState::VehicleDriving;
        // Only the clip is set; the volumes keep the config's defaults, as do those of the bomb
        // mission, which has no layer either.
        driving.layerClips = {&driveLoop};
        bomb.musicState = GameMusicState::BombMission;
    }
    /// The manager with its three sources, started as a scene would; startState is the scene's setting.
    void Start(GameMusicState startState = GameMusicState::FreeRoam) {
        // Inactive until everything is wired, so that the manager's start sees the sources, the
        // configs and the chosen state.
        eng::Object& root = s.CreateInactive("Music");
        for (const char* name : {"Base", "Layer", "Ambience"}) {
            auto& source = s.Create(name, &root).Add<eng::AudioSource>();
            source.bus = eng::Bus::Music;
        }
        baseSource = root.Find("Base")->Get<eng::AudioSource>();
        layer = root.Find("Layer")->Get<eng::AudioSource>();
        ambience = root.Find("Ambience")->Get<eng::AudioSource>();
        baseSource->clip = &base;
        music = &root.Add<GameBGMusicManagerZorv>();
        music->baseMusicSource = baseSource;
        music->layerMusicSource = layer;
        music->ambienceSource = ambience;
        // The null entry at the front makes every lookup step over an empty slot, as a list with a
        // gap would. BossFight and ParkourMission have no config here, and tests rely on that.
        music->AllStatesConfig = {nullptr, &freeRoam, &fight, &driving, &bomb};
        music->currentState = startState;
        root.SetActive(true);
        s.Frame();
    }
};

TEST_F(MusicTest, TheBasePlaysFromTheStartAndTheLayerWaits) {
    // Stored before Start, because the manager takes the saved volume over to the Music bus when
    // it starts.
    s.world.prefs().SetFloat(VolumePrefs::kMusicKey, 0.5f);
    Start();
    EXPECT_TRUE(baseSource->isPlaying());
    EXPECT_TRUE(baseSource->loop);
    // The free roam config asks for 0.3. The base stays at 0.1 because the state is already
    // FreeRoam and so no change is carried out.
    EXPECT_FLOAT_EQ(baseSource->volume, 0.1f) << "no state is applied while roaming from the start";
    EXPECT_FALSE(layer->isPlaying());
    EXPECT_TRUE(layer->loop);
    EXPECT_FLOAT_EQ(audio->busVolume(eng::Bus::Music), 0.5f);
}

TEST_F(MusicTest, ASceneThatStartsInAnotherStateIsBroughtToFreeRoam) {
    Start(GameMusicState::BossFight);
    EXPECT_EQ(music->currentState, GameMusicState::FreeRoam);
    EXPECT_EQ(music->previousState, GameMusicState::BossFight);
    // Slightly more than one full fade, so the base has arrived at free roam's 0.3.
    s.Step(1.6);
    EXPECT_FLOAT_EQ(baseSource->volume, 0.3f);
}

TEST_F(MusicTest, AStateFadesItsLayerInAndTheBaseToItsVolume) {
    Start();
    music->SetState(GameMusicState::FightMission);
    EXPECT_EQ(music->previousState, GameMusicState::FreeRoam);
    EXPECT_EQ(layer->clip, &fightLoop);
    EXPECT_TRUE(layer->isPlaying());
    EXPECT_GT(layer->volume, 0) << "the first step is taken at once";
    // One frame less than half, since SetState has already taken the first step of the fade.
    s.Step(kHalfFade - SceneFixture::kFrame);
    // Halfway from 0 to 0.6 for the layer and from 0.1 to 0.05 for the base, which makes 0.3 and
    // 0.075.
    EXPECT_NEAR(layer->volume, 0.3f, 0.01f);
    EXPECT_NEAR(baseSource->volume, 0.075f, 0.01f);
    s.Step(kHalfFade + 0.05);
    EXPECT_FLOAT_EQ(layer->volume, 0.6f);
    EXPECT_FLOAT_EQ(baseSource->volume, 0.05f);

    // A restarted layer would begin again at time 0. The 4 s clip hasn't wrapped after about 1.5
    // s, so a smaller time could only come from a restart.
    double playedFor = layer->time();
    music->SetState(GameMusicState::FightMission);
    EXPECT_GE(layer->time(), playedFor) << "the same state again restarts nothing";
    EXPECT_FLOAT_EQ(layer->volume, 0.6f);
}

TEST_F(MusicTest, AStateWithoutLayersFadesTheLayerToSilence) {
    Start();
    music->SetState(GameMusicState::FightMission);
    s.Step(2);
    music->SetState(GameMusicState::BombMission);
    // The clip may change only when there is a new layer to play; dropping it here would cut the
    // sound off instead of fading it.
    EXPECT_EQ(layer->clip, &fightLoop) << "the old layer fades out as it plays";
    s.Step(kHalfFade - SceneFixture::kFrame);
    EXPECT_NEAR(layer->volume, 0.3f, 0.01f);
    s.Step(kHalfFade + 0.05);
    EXPECT_FLOAT_EQ(layer->volume, 0);
    // The bomb mission sets no base volume of its own in this fixture, and the base is expected to
    // stay at the 0.05 the fight brought it to.
    EXPECT_FLOAT_EQ(baseSource->volume, 0.05f);
}

TEST_F(MusicTest, AChangeHalfwayFadesFromWhereTheVolumesGot) {
    Start();
    music->SetState(GameMusicState::FightMission);
    s.Step(kHalfFade - SceneFixture::kFrame);
    // About 0.075 at this point. The new fade must start from here, so its middle is near 0.19;
    // starting from the fight's target or from the original 0.1 would miss that.
    float reachedBase = baseSource->volume;
    music->SetState(GameMusicState::FreeRoam);
    s.Step(kHalfFade - SceneFixture::kFrame);
    EXPECT_NEAR(baseSource->volume, (reachedBase + 0.3f) / 2, 0.01f);
    // Had the fade started from the fight's full 0.6, the layer would be at 0.3 here.
    EXPECT_NEAR(layer->volume, 0.15f, 0.01f) << "from 0.3 down to 0, half way";
}

TEST_F(MusicTest, AStateWithoutMusicIsReportedAndTheMusicPlaysOn) {
    std::vector<std::string> warnings;
    int sink = eng::log::AddSink([&](eng::log::Level level, std::string_view line) {
        // Copied into strings, because the view is only good for the length of the call.
        if (level == eng::log::Level::Warning) warnings.emplace_back(line);
    });
    Start();
    music->SetState(GameMusicState::FightMission);
    s.Step(kHalfFade);
    float before = layer->volume;
    music->SetState(GameMusicState::ParkourMission);
    eng::log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(warnings[0].rfind("[BGMusic]", 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find("ParkourMission"), std::string::npos);
    // The state is recorded although no music belongs to it, so a later return to the previous
    // state stays correct.
    EXPECT_EQ(music->currentState, GameMusicState::ParkourMission);
    s.Step(1);
    EXPECT_GT(layer->volume, before) << "the fight's fade goes on";
}

TEST_F(MusicTest, DrivingRemembersTheStateItInterrupted) {
    Start();
    music->SetState(GameMusicState::FightMission);
    music->StartDrivingMusic();
    EXPECT_EQ(music->currentState, GameMusicState::VehicleDriving);
    EXPECT_EQ(layer->clip, &driveLoop);
    // A second start while driving must not overwrite the remembered state, or stopping would lead
    // back to the driving music itself.
    music->StartDrivingMusic();
    EXPECT_EQ(music->beforeDrivingState, GameMusicState::FightMission);
    music->StopDrivingMusic();
    EXPECT_EQ(music->currentState, GameMusicState::FightMission);
    EXPECT_FALSE(music->isDriving);

    // Ending the drive made VehicleDriving the previous state, so going back one state returns to
    // it.
    music->StopCurrentState();
    EXPECT_EQ(music->currentState, GameMusicState::VehicleDriving) << "swapped with the one before";
}

TEST_F(MusicTest, AnAreaFadesTheOldAmbienceOutAndItsOwnIn) {
    Start();
    eng::Object& area = s.Create("Docks");
    auto& trigger = area.Add<AreaAmbienceTrigger>();
    trigger.areaAmbienceClip = &docks;
    eng::Object& hero = s.Create("Hero");
    auto& body = hero.Add<eng::BoxCollider>();
    eng::Object& stranger = s.Create("Stranger");
    auto& strangerBody = stranger.Add<eng::BoxCollider>();
    hero.SetTag("Player");

    ambience->clip = &city;
    ambience->volume = 0.8f;
    ambience->Play();
    // The trigger is called directly, so neither collider has to overlap the area. This one lacks
    // the Player tag and must change nothing.
    trigger.OnTriggerEnter(strangerBody);
    s.Step(0.5);
    EXPECT_FLOAT_EQ(ambience->volume, 0.8f) << "only the hero switches it";

    trigger.OnTriggerEnter(body);
    s.Step(kHalfFade - SceneFixture::kFrame);
    EXPECT_NEAR(ambience->volume, 0.4f, 0.01f);
    EXPECT_EQ(ambience->clip, &city);
    // The fade out is over, with two frames to spare for the change of clip. The old clip had to
    // play until then.
    s.Step(kHalfFade + 2 * SceneFixture::kFrame);
    EXPECT_EQ(ambience->clip, &docks);
    EXPECT_TRUE(ambience->isPlaying());
    // In all 2.25 s less two frames since the trigger, the middle of the fade in. The test sets no
    // volume on the trigger, so the target of 0.4 is its default and half of it is 0.2.
    s.Step(kHalfFade - 3 * SceneFixture::kFrame);
    EXPECT_NEAR(ambience->volume, 0.2f, 0.01f);
    s.Step(kHalfFade + 0.05);
    EXPECT_FLOAT_EQ(ambience->volume, 0.4f);

    trigger.OnTriggerEnter(body);
    s.Step(0.5);
    // A switch started again would be a third of the way through its fade out by now, at about
    // 0.27.
    EXPECT_FLOAT_EQ(ambience->volume, 0.4f) << "the ambience that plays already changes nothing";
}

TEST_F(MusicTest, AStateChangeLeavesAnAmbienceSwitchWhereItGot) {
    Start();
    ambience->clip = &city;
    ambience->volume = 0.8f;
    music->ChangeAmbience(&docks, 0.4f);
    s.Step(kHalfFade - SceneFixture::kFrame);
    music->SetState(GameMusicState::FightMission);
    s.Step(3);
    // 0.4 is the middle of the fade from 0.8 but also the target for the new clip, so the volume
    // alone proves little. The clip still being the old one shows that the switch stopped halfway.
    EXPECT_NEAR(ambience->volume, 0.4f, 0.01f);
    EXPECT_EQ(ambience->clip, &city);
}

}  // namespace
}  // namespace OpenWorldZorv
