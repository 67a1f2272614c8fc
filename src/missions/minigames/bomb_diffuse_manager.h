#pragma once
// The scene's one bomb-defusal desk: the defuse button shown while the hero stands at a bomb, the layer that
// holds it and the defusal games, and the bomb in play. A press opens one of the games at random with the
// bomb ticking; a won game defuses the bomb and completes the step, a lost one (or the mission running out of
// time) blows the bomb up in a short orbiting camera shot and fails the mission.

#include <cstdint>
#include <string>
#include <vector>

#include "common/audio/sound_manager_zorv.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Camera;
class UiButton;
class UiPanel;
}  // namespace eng

namespace OpenWorldZorv {

class BombDiffuseGame;
class BombDiffuseObjective;
class GameMissionBomb;
class Sound;

class BombDiffuseManager final : public eng::Component {
public:
    static constexpr const char* kCinematicCameraName = "CinematicBlastCam";
    static constexpr float kBlastAfter = 1;         ///< s into the shot when the bomb goes off.
    static constexpr float kShotHold = 0.5f;        ///< s the shot holds after its orbit.
    static constexpr float kShotFieldOfView = 45;   ///< deg
    static constexpr float kShakeSeconds = 0.6f;    ///< s
    static constexpr float kShakeMagnitude = 0.4f;  ///< m
    static constexpr float kFailureDelay = 1;       ///< s from the shot's end to the failure panel.

    eng::Ref<eng::Object> DiffuseBombParentPanel;
    eng::Ref<eng::UiButton> DiffuseBombBtn;
    std::vector<eng::Ref<BombDiffuseGame>> BombDiffuseGames;
    std::string ExplosionPrefab;  ///< A template of the blast's effect.
    eng::Ref<GameMissionBomb> CurrentBombObject;
    float cameraHeight = 15;   ///< m above the bomb.
    float cameraDistance = 8;  ///< m out from the bomb.
    float orbitDuration = 3;   ///< s
    float orbitSpeed = 40;     ///< deg/s
    Sound* explosionSound = nullptr;
    Sound* WireCutSound = nullptr;
    Sound* TimeBombSound = nullptr;  ///< The ticking loop while a game is open.
    Sound* BombDiffuseSound = nullptr;
    Sound* BombDiffuseUnsuccesfulSound = nullptr;
    eng::Ref<BombDiffuseGame> currentGame;
    eng::Ref<BombDiffuseObjective> DiffuseObjective;
    bool isBlasting = false;

    static BombDiffuseManager* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The defuse button for the hero at (or away from) the objective's bomb.
    void BombDiffuseBtnStatus(bool status, BombDiffuseObjective* objective);
    void StartDiffuse();
    void OnSuccess();
    void OnFailed();
    /// A lost game or the mission's time-up; the mission fails after the shot.
    void BlastBomb();
    void PlayBlastCinematic();
    void StopBlast();
    void PlayWireCutSound();
    /// The objective's mission stopped: its game closes at once, the ticking stops, the controls come back.
    void CloseDiffuse(BombDiffuseObjective* objective);

private:
    void RemoveGameHandlers();
    void StopTicking();
    void PlayAt(Sound* sound, eng::Vec3 position);
    /// Closes the open game's panel with its animation, then calls `then`; at once when it has no open panel.
    void CloseCurrentGame(void (BombDiffuseManager::*then)());
    void CancelPendingClose();
    void AfterSuccessClosed();
    void AfterBlastClosed();
    void HideOpenGame();
    void SetHeroControls(bool shown);
    eng::Routine BlastCinematicRoutine();
    eng::Routine ShakeCamera(eng::Ref<eng::Transform> camera, float duration, float magnitude, eng::Vec3 target);
    void RestoreMainCamera();

    static inline eng::Ref<BombDiffuseManager> instance_;
    eng::RoutineHandle blastCoroutine;
    LoopingSoundHandle loopsound;
    eng::Ref<eng::Camera> mainCamera_;  ///< Switched off while the blast shot runs.
    eng::Ref<BombDiffuseObjective> defusedObjective_;
    eng::Ref<eng::UiPanel> closingPanel_;
    uint64_t closingHandler_ = 0;
};

}  // namespace OpenWorldZorv
