#pragma once
// The wanted level. Reports of eliminated civilians and police units raise one progression between 0 and 1, which
// decays with time; the range is cut into equal stages, and the active stage sends officers, patrol cars and
// helicopters to spawn points near the player, who become their target. Units left far behind are removed; a
// mission end clears everything. Reports come from the actors' own events, bound in content.

#include <string>
#include <vector>

#include "city/wanted/wanted_level_stage.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Object;
class Transform;
class UiImage;
}  // namespace eng

namespace OpenWorldZorv {

class Sound;

class WantedSystemControllerZorv : public eng::Component {
public:
    static constexpr float kMonitorStep = 0.1f;     ///< s of game time between monitor steps.
    static constexpr float kSubscribeDelay = 0.5f;  ///< s after start until mission ends are heard.
    static constexpr float kMinDeployDelay = 0.1f, kMaxDeployDelay = 0.35f;  ///< s from a report to its units.

    std::vector<WantedLevelStage> wantedStages;  ///< Lowest first.
    eng::Ref<eng::UiImage> progressIndicator;
    eng::Ref<eng::Object> alertFX;
    float threatCooldown = 3;     ///< s between scans for far units.
    float despawnDistance = 120;  ///< m from the player at which a unit is removed.
    eng::Ref<eng::Transform> spawnPointParent;
    float spawnCheckRadius = 150;      ///< m: the farthest spawn point used.
    float minDistanceFromPlayer = 20;  ///< m: the nearest spawn point used.
    int maxOfficers = 3, maxCars = 3, maxHelis = 3;
    std::vector<ResponseProgressionData> progressionMetrics;
    float decaySpeed = 0.01f;  ///< Progression lost a second.
    Sound* chatterClips = nullptr;

    float progression = 0;  ///< 0..1.
    WantedLevelStage* activeStage = nullptr;
    std::vector<eng::Ref<eng::Object>> officerInstances, carInstances, heliInstances;
    std::vector<eng::Ref<eng::Transform>> allSpawnPoints;
    float scanTimer = 0;

    static WantedSystemControllerZorv* Instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnCivilianKilled();
    void OnOfficerKilled();
    void OnAgentEliminated(ResponseUnitType unitType, eng::Object* agent);
    void OnPlayerHurt();
    void ClearAllThreats();
    void DeployReinforcements();
    void SubscribeEvents();

    /// The progression one report of this type adds: the first metric for it, or 0.
    float AmountFor(ResponseUnitType type) const;
    /// One step of the monitor, as the routine runs it every kMonitorStep.
    void MonitorStep();

private:
    void Report(ResponseUnitType type);
    void TryDeployUnit();
    void DeployKind(const std::vector<std::string>& templates, int min, int max, int cap,
                    std::vector<eng::Ref<eng::Object>>& instances);
    void RemoveFarUnits();
    void RemoveFarUnits(std::vector<eng::Ref<eng::Object>>& instances);
    eng::Object* CurrentPlayer() const;
    eng::Routine Monitor();

    static inline eng::Ref<WantedSystemControllerZorv> instance_;
    bool subscribed_ = false;
};

}  // namespace OpenWorldZorv
