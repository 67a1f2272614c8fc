/*
 * Checks what the player sees and hears while a mission talks or plays a cutscene. An objective
 * feeds the panel its lines; the panel types each with a looping sound, and OK either completes
 * the line or moves on until the objective is done. A cutscene starts from a mission step, takes
 * over the hero camera, the controls and the skip button, and must give them back when it ends or
 * is stopped. Time moves through Step, so the waits are tied to the typing speed and the cutscene
 * length.
 */
#include <gtest/gtest.h>

#include "common/audio/sound.h"
#include "common/ports/hero_parts.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"
#include "missions/dialogue/cutscene_controller.h"
#include "missions/dialogue/dialogue_objective.h"
#include "missions/dialogue/dialogue_ui_manager.h"
#include "missions/support/mission_fixture.h"

namespace {

using namespace OpenWorldZorv;

// Offers a camera through the IPlayerCameras port, so a user of the port needs no knowledge of
// this type. It registers and unregisters with its own lifetime, so the port is not left with a
// destroyed object.
struct HeroCameras : eng::Component, IPlayerCameras {
    eng::Ref<eng::Object> camera;
    void OnCreate() override { Port<IPlayerCameras>::Register(*this); }
    void OnDestroy() override { Port<IPlayerCameras>::Unregister(*this); }
    eng::Object* SuperHeroCamera() override { return camera.Get(); }
};

// Puts a dialogue panel, its typing sound and a hero camera together by hand. The audio module,
// the sound content and the sound manager come before the panel that uses them.
struct DialogueTest : ::testing::Test {
    missions_test::MissionWorld m;
    DialogueUIManager* panel = nullptr;
    eng::UiText* body = nullptr;
    eng::Object* heroCamera = nullptr;

    DialogueTest() {
        m.s.world.AddModule(std::make_unique<eng::Audio>());
        m.s.AddContent("clips/Tap", R"({"type": "SoundRecipe", "length": 0.2,
            "layers": [{"wave": "Sine", "length": 0.2, "frequency": 880}]})");
        m.s.AddContent("sounds/Typing", R"({"type": "Sound", "_clips": ["clips/Tap"]})");
        m.s.Build(R"({"name": "Sounds", "components": {"SoundManagerZorv": {"initialPoolSize": 4}}})");
        // Created inactive so that the panel's texts and sound are set before it becomes active.
        eng::Object& host = m.s.CreateInactive("Dialogue");
        panel = &host.Add<DialogueUIManager>();
        panel->dialoguePanel = &m.s.Create("Panel", &host);
        body = &m.s.Create("Body", panel->dialoguePanel.Get()).Add<eng::UiText>();
        panel->dialogueBodyText = body;
        panel->characterNameText = &m.s.Create("Name", panel->dialoguePanel.Get()).Add<eng::UiText>();
        panel->TypingSound = m.s.Content().Load<Sound>("sounds/Typing");
        host.SetActive(true);
        heroCamera = &m.s.Create("HeroCamera");
        m.s.Create("Switch").Add<HeroCameras>().camera = heroCamera;
    }
    // Counts sources that both loop and play; the typing sound is the loop the tests listen for,
    // so 1 means typing and 0 means silence.
    int PlayingLoops() {
        std::vector<eng::AudioSource*> sources;
        m.s.world.FindComponents(sources);
        int n = 0;
        for (auto* s : sources)
            n += s->loop && s->isPlaying();
        return n;
    }
    DialogueObjective& Objective(int lines) {
        auto& objective = m.s.Create("Talk").Add<DialogueObjective>();
        objective.NpcName = "Mira";
        // The speakers alternate from the NPC: three lines go NPC, Player, NPC.
        for (int i = 0; i < lines; ++i)
            objective.dialogueLines.push_back(
                {i % 2 ? DialougeCharacter::Player : DialougeCharacter::NPC, "Twenty characters!!"});
        return objective;
    }
};

TEST_F(DialogueTest, LinesTypeAtTheirSpeedAndOkFirstFinishesTheLineThenMovesOn) {
    int done = 0;
    auto& objective = Objective(3);
    objective.OnObjectiveCompleted.Add([&](MissionObjective*) { ++done; });
    objective.StartObjective();
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(panel->characterNameText->text, "Mira");
    m.s.Step(0.25);
    EXPECT_NEAR(body->visibleCharacters, 9, 1) << "19 characters at 40 a second";
    EXPECT_EQ(PlayingLoops(), 1);
    panel->HandleOKClicked();
    EXPECT_EQ(body->visibleCharacters, -1) << "the line completes";
    EXPECT_EQ(PlayingLoops(), 0);
    EXPECT_EQ(panel->characterNameText->text, "Mira") << "without moving on";
    panel->HandleOKClicked();
    EXPECT_EQ(panel->characterNameText->text, "Player");
    // The line needs 19 / 40 = 0.475 s, so it ends by itself and the next OK moves on at once.
    m.s.Step(0.6);
    EXPECT_FALSE(panel->isTyping());
    panel->HandleOKClicked();
    m.s.Step(0.6);
    // The last line being fully typed is not enough; it takes the OK.
    EXPECT_EQ(done, 0);
    panel->HandleOKClicked();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(panel->isOpen());
}

TEST_F(DialogueTest, ANewLineWhileTypingEndsTheOldTypingSound) {
    panel->Show(DialogueContext("A", "", "A long line that is still being typed"));
    m.s.Step(0.1);
    // The first line has 37 characters, about 0.93 s of typing, so its loop is still running when
    // the second takes over.
    panel->Show(DialogueContext("B", "", "Another"));
    m.s.Step(0.1);
    EXPECT_EQ(PlayingLoops(), 1);
    m.s.Step(1);
    EXPECT_EQ(PlayingLoops(), 0);
}

TEST_F(DialogueTest, AResetClosesItsOwnDialogueSoThatALaterOkCompletesNothing) {
    int done = 0;
    auto& objective = Objective(1);
    objective.OnObjectiveCompleted.Add([&](MissionObjective*) { ++done; });
    objective.StartObjective();
    // Long enough for the line to finish, so an OK would complete the objective if the reset had
    // left the dialogue open.
    m.s.Step(1);
    objective.ResetObjectives();
    EXPECT_FALSE(panel->isOpen());
    panel->HandleOKClicked();
    EXPECT_EQ(done, 0);

    panel->Show(DialogueContext("Someone", "", "Else's words"));
    objective.ResetObjectives();
    EXPECT_TRUE(panel->isOpen()) << "another's dialogue stays";
}

// Adds what a cutscene needs on top of the dialogue world: a skip button known to the HUD, and a
// builder for two-second cutscenes.
struct CutsceneTest : DialogueTest {
    std::vector<missions_test::TestObjective*> objectives;
    eng::UiButton* skip = nullptr;
    CutsceneController& Cutscene(eng::Object* parent, bool camera) {
        // Inactive until the mission plays it, and a child of the mission, so switching the
        // mission off reaches it too.
        eng::Object& host = m.s.CreateInactive("Cutscene", parent);
        auto& cutscene = host.Add<CutsceneController>();
        cutscene.CutSceneTime = 2;
        cutscene.OnOffMainCamera = camera;
        return cutscene;
    }
    CutsceneTest() {
        skip = &m.s.Create("Skip").Add<eng::UiButton>();
        // Hidden from the start, so finding it active later shows that the cutscene did it.
        skip->object().SetActive(false);
        m.hud->MissionCutSceneSkipBtn = skip;
    }
};

TEST_F(CutsceneTest, AStepsStartCutsceneHidesTheHeroCameraAndGivesItBackWhateverTheCutsceneDoes) {
    for (bool cutsceneShowsCamera : {true, false}) {
        // Index 0 must be this round's objective, not the last round's.
        objectives.clear();
        auto& mission = m.Mission(objectives, 1);
        auto& cutscene = Cutscene(&mission.object(), cutsceneShowsCamera);
        mission.missionObjectives[0].StartCutScene = &cutscene;
        mission.object().SetActive(true);
        m.s.Step(3.1);
        EXPECT_FALSE(heroCamera->activeSelf());
        EXPECT_TRUE(skip->object().activeSelf());
        EXPECT_EQ(objectives[0]->starts, 0);
        // The first 3.1 s bring the mission into the cutscene, and these 2.1 s outlast its 2 s.
        m.s.Step(2.1);
        EXPECT_TRUE(heroCamera->activeSelf()) << "cutscene shows the camera: " << cutsceneShowsCamera;
        EXPECT_FALSE(cutscene.object().activeSelf());
        EXPECT_EQ(objectives[0]->starts, 1);
        mission.object().SetActive(false);
    }
}

TEST_F(CutsceneTest, AMissionStoppedDuringACutsceneGivesTheViewBackAndCanPlayItAgain) {
    auto& mission = m.Mission(objectives, 1);
    auto& cutscene = Cutscene(&mission.object(), true);
    int finished = 0;
    cutscene.OnCutsceneFinished.Add([&] { ++finished; });
    mission.missionObjectives[0].StartCutScene = &cutscene;
    mission.object().SetActive(true);
    m.s.Step(3.5);
    ASSERT_TRUE(cutscene.isCutscenePlaying());
    mission.object().SetActive(false);  // the time ran out
    EXPECT_TRUE(heroCamera->activeSelf());
    EXPECT_FALSE(skip->object().activeSelf());
    EXPECT_FALSE(cutscene.isCutscenePlaying());
    // Being stopped is not finishing, so no event is raised; that is why the count is 1 and not 2
    // after the replay is skipped.
    EXPECT_EQ(finished, 0);

    mission.object().SetActive(true);
    m.s.Step(3.5);
    ASSERT_TRUE(cutscene.isCutscenePlaying()) << "a replay does not wait for ever";
    skip->OnClick.Raise();
    EXPECT_EQ(finished, 1) << "the replay's skip button works";
    // One frame is enough for the objective to start; the rest of the 2 s is not waited out.
    m.s.Frame();
    EXPECT_EQ(objectives[0]->starts, 1);
}

}  // namespace

TEST_F(CutsceneTest, TheControlsGoForTheCutsceneAndComeBackAsTheVehicleSwitchLeftThem) {
    // The controls on foot, on their own canvas, with the power-ups of the HUD that go with them.
    eng::Object& controls = m.s.Create("ShooterHud");
    auto& canvas = controls.Add<eng::Canvas>();
    m.hud->Kq2Panel = &controls;
    auto& powerUps = m.s.Create("HeroControls").Add<eng::UiGroup>();
    m.hud->HeroControl = &powerUps;
    struct Case {
        const char* what;
        bool onFootBefore, onFootAfter;
    };
    for (Case c : {Case{"on foot throughout", true, true}, Case{"in at the wheel while it plays", true, false},
                   Case{"out of the vehicle while it plays", false, true}, Case{"at the wheel", false, false}}) {
        SCOPED_TRACE(c.what);
        objectives.clear();
        // The state before the mission starts, which the cutscene finds when it hides the
        // controls.
        controls.SetActive(c.onFootBefore);
        m.hud->HeroControlStatus(c.onFootBefore);
        auto& mission = m.Mission(objectives, 1);
        auto& cutscene = Cutscene(&mission.object(), true);
        mission.missionObjectives[0].StartCutScene = &cutscene;
        mission.object().SetActive(true);
        m.s.Step(3.1);
        ASSERT_TRUE(cutscene.isCutscenePlaying());
        EXPECT_FALSE(canvas.IsActiveAndEnabled());
        EXPECT_EQ(powerUps.alpha, 0);
        // What the vehicle switch does to the controls when the hero gets in or out.
        controls.SetActive(c.onFootAfter);
        m.hud->HeroControlStatus(c.onFootAfter);
        // Getting out sets the object active, yet the canvas must stay off until the cutscene
        // ends, so the hiding cannot rest on the object's active flag alone.
        EXPECT_FALSE(canvas.IsActiveAndEnabled());
        m.s.Step(2.1);
        // Getting in while it plays (true, then false) must end with the controls hidden: bringing
        // back the state from before the cutscene would show them at the wheel.
        EXPECT_EQ(canvas.IsActiveAndEnabled(), c.onFootAfter);
        EXPECT_EQ(controls.activeSelf(), c.onFootAfter) << "the vehicle switch's choice stands";
        EXPECT_EQ(powerUps.alpha, c.onFootAfter ? 1 : 0);
        mission.object().SetActive(false);
    }
}
