#pragma once
// The game's opening: a double of the hero swings down the avenue on web lines thrown from his hands, the real
// hero takes over in the air and lands in slow motion, a jump button launches him into a swing, a second short
// shot shows the thugs who wait for him, and a first fight follows in which he can hardly be hurt. The last of
// those thugs down, the result panel comes, and both its buttons mark the opening as seen and go to the menu.
// The shots themselves are a timeline in content that calls the operations here at its key moments.

#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "missions/objectives/level_enemy_data.h"

namespace eng {
class LineRenderer;
class UiGroup;
}  // namespace eng

namespace QM_CombatCore {
class FighterCore;
}

namespace OpenWorldZorv {

class GameBGMusicManagerZorv;
class Sound;

class StartCutSceneManager final : public eng::Component {
public:
    static constexpr float kDisablePlayerDelay = 2;     ///< s after the start until the hero is put away.
    static constexpr float kLandingSlowMotion = 0.05f;  ///< The time scale of the landing.
    static constexpr float kEnemyHealth = 50;
    static constexpr float kHeroHealth = 9999999;

    eng::Ref<GameBGMusicManagerZorv> bgmusic;
    eng::Ref<eng::UiGroup> NavigationCanvas;
    eng::Ref<eng::Object> MainCanvas;
    eng::Ref<eng::Object> CutSceneCanvas;
    eng::Ref<eng::Object> JumpBtn;
    eng::Ref<eng::Object> FightBtn;
    eng::Ref<eng::Object> CutSceneCamera;
    eng::Ref<eng::Object> Scene2;
    eng::Ref<eng::Object> CutScenePlayer;  ///< The double, with an animator.
    Sound* SpawnWebSound = nullptr;
    Sound* LevelCompleteSound = nullptr;
    eng::Color ropeMaterial{0.92f, 0.94f, 0.97f, 1};
    float slowMotionDuration = 0.5f;  ///< Real s the landing takes to slow down.
    eng::Ref<eng::Transform> SwingEndPos;
    eng::Ref<eng::Transform> FightStartPos;
    float launchForwardForce = 12;  ///< m/s along SwingEndPos's forward.
    float launchUpForce = 8;        ///< m/s up.
    LevelEnemyData enemyData;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

    /// The welcome's button: the opening's object, authored inactive, comes on and the opening begins.
    void PlayOpening();
    // Called from the opening's timeline and buttons.
    void ThrowWeb();
    void ThrowWeb(eng::Object* from);
    void StopWeb();
    void SmoothSlowMotion(float targetTimeScale);
    void SmoothResumeTime(float duration);
    void EndCutScene();
    void JumpPress();
    void DisablePlayer();
    /// The death of a fighter this opening spawned; others are not counted.
    void HandleEnemyKilled(QM_CombatCore::FighterCore* enemy);

    int killCount() const { return killCount_; }
    size_t enemiesLeft() const { return spawnedEnemies_.size(); }

private:
    void RampTimeScale(float target, float duration);
    eng::Routine TimeRamp(float start, float target, float duration);
    eng::Routine EndCutSceneRoutine();
    eng::Routine FightRoutine();
    void SpawnEnemies();
    void GoHome();

    eng::Ref<eng::LineRenderer> currentWeb_;
    eng::Ref<eng::Transform> handTransform_;
    eng::Vec3 hookPosition_{0};
    bool isSecondThrow_ = false;
    float originalFixedDeltaTime_ = 0.02f;
    eng::RoutineHandle timeRoutine_;
    bool isSecondSceneRoutineStart_ = false;
    int killCount_ = 0;
    void StopListening();

    std::vector<eng::Ref<QM_CombatCore::FighterCore>> spawnedEnemies_;
};

}  // namespace OpenWorldZorv
