#pragma once
// The boss's step: a portal opens at its spawn point, the hero and his controls go away while a fixed camera
// slowly zooms in on the spot and the boss leaps out; when the shot ends the hero is back, the boss goes for him,
// and the step completes once every enemy it spawned has died.

#include <string>
#include <vector>

#include "core/animation/anim_graph_clip_info.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "missions/objectives/mission_objective.h"

namespace eng {
class Camera;
class ParticleSystem;
}  // namespace eng

namespace OpenWorldZorv {

class EnemyNPC;
class GameEnemiesType;
class Sound;

class BossKillObjective final : public MissionObjective {
public:
    static constexpr const char* kCinematicCameraName = "BossCinematicCam";
    static constexpr float kShotStartFieldOfView = 50;  ///< Degrees.
    static constexpr float kShotZoom = 10;              ///< Degrees narrower by the shot's end.
    static constexpr float kShotHold = 0.3f;            ///< s on the last frame.
    static constexpr float kLeapDistance = 7;           ///< m out of the portal.
    static constexpr float kLeapHeight = 1.5f;          ///< m
    static constexpr float kBodyRemoveDelay = 6;        ///< s after the boss falls.

    GameEnemiesType* bossEnemyType = nullptr;
    eng::Ref<eng::Transform> SpawnPoint;
    eng::Ref<eng::Transform> CameraPos;
    eng::Ref<eng::ParticleSystem> PortalParticle;
    QM_Core::AnimGraphClipInfo PortalJumpClip;
    float portalToSpawnDelay = 1.5f;  ///< s from the portal to the boss's arrival.
    float cameraOrbitDuration = 4;    ///< s of the zoom.
    Sound* BossAppearSound = nullptr;
    Sound* BossKilledSound = nullptr;
    std::vector<std::string> objectivesText{"Defeat the Boss!", "A powerful enemy approaches \u2013 take them down!",
                                            "Boss incoming! Fight for your life!", "Eliminate the Boss!"};

    void Describe(eng::Fields& f) override;
    void OnDestroy() override;

    void InitializeObjective() override;
    void StartObjective() override;
    void UpdateObjective() override {}
    void ResetObjectives() override;

    /// The death of an enemy this step spawned; the city's others are not counted.
    void HandleEnemyKilled(EnemyNPC* enemy);
    int killCount() const { return killCount_; }
    size_t enemiesLeft() const { return spawnedEnemies_.size(); }

private:
    eng::Routine SpawnBossSequence();
    eng::Routine BossCinematicRoutine();
    void StopAllCoroutinesClean();
    void CleanupEnemies();
    /// What the shot took away: the main camera, the shot's own camera, the portal, the hero and his controls.
    void RestoreAfterShot();

    std::vector<eng::Ref<EnemyNPC>> spawnedEnemies_;
    int killCount_ = 0;
    eng::RoutineHandle spawnCoroutine_;
    eng::RoutineHandle cinematicCoroutine_;
    eng::Ref<eng::Camera> mainCamera_;
    eng::Ref<eng::Object> cinematicCamera_;
    eng::Ref<eng::Object> hiddenHero_;  ///< The hero the shot hid, while it is hidden.
    bool heroWasActive_ = false;
};

}  // namespace OpenWorldZorv
