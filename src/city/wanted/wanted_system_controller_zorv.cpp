/*
 * Runs the police response to the player's violence. Reports of deaths raise progression and may
 * schedule a deployment for the active stage; after a random delay DeployReinforcements spawns
 * units at points around the player and files them in three instance lists. Meanwhile Monitor
 * calls MonitorStep at a fixed interval, which decays progression, refreshes the stages and clears
 * away distant units. Reports and the monitor meet in progression, activeStage and the stages'
 * deployment counters, so a report is judged by the stage the last monitor step chose.
 */
#include "city/wanted/wanted_system_controller_zorv.h"

#include <algorithm>

#include "common/audio/sound.h"
#include "common/audio/sound_manager_zorv.h"
#include "common/ports/current_player.h"
#include "common/ports/mission_events.h"
#include "common/ports/port.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "melee/combat_core/fighter_core.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<WantedSystemControllerZorv> registration("WantedSystemControllerZorv");

// Depth first, without the parent itself. An inactive child is skipped together with everything
// below it.
void CollectDescendants(eng::Transform& parent, std::vector<eng::Ref<eng::Transform>>& out) {
    for (eng::Object* child : parent.object().children()) {
        if (!child->activeSelf()) continue;
        out.emplace_back(&child->transform());
        CollectDescendants(child->transform(), out);
    }
}
}  // namespace

void WantedSystemControllerZorv::Describe(eng::Fields& f) {
    f("wantedStages", wantedStages);
    f("progressIndicator", progressIndicator);
    f("alertFX", alertFX);
    f("threatCooldown", threatCooldown, {.unit = "s", .min = 0});
    f("despawnDistance", despawnDistance, {.unit = "m", .min = 0});
    f("spawnPointParent", spawnPointParent);
    f("spawnCheckRadius", spawnCheckRadius, {.unit = "m", .min = 0});
    f("minDistanceFromPlayer", minDistanceFromPlayer, {.unit = "m", .min = 0});
    f("maxOfficers", maxOfficers, {.min = 0});
    f("maxCars", maxCars, {.min = 0});
    f("maxHelis", maxHelis, {.min = 0});
    f("progressionMetrics", progressionMetrics);
    f("decaySpeed", decaySpeed, {.unit = "1/s", .min = 0});
    f("chatterClips", chatterClips);
    f("progression", progression);
    f.Method("OnCivilianKilled", &WantedSystemControllerZorv::OnCivilianKilled);
    f.Method("OnOfficerKilled", &WantedSystemControllerZorv::OnOfficerKilled);
    f.Method("OnPlayerHurt", &WantedSystemControllerZorv::OnPlayerHurt);
    f.Method("ClearAllThreats", &WantedSystemControllerZorv::ClearAllThreats);
    f.Method("DeployReinforcements", &WantedSystemControllerZorv::DeployReinforcements);
    f.Method("SubscribeEvents", &WantedSystemControllerZorv::SubscribeEvents);
}

// The latest controller created becomes the instance. Spawn points are gathered here once, so
// points switched on later are not picked up.
void WantedSystemControllerZorv::OnCreate() {
    instance_.Reset(this);
    allSpawnPoints.clear();
    if (eng::Transform* parent = spawnPointParent.Get()) CollectDescendants(*parent, allSpawnPoints);
}

void WantedSystemControllerZorv::OnStart() {
    int n = int(wantedStages.size());
    // The bands have to be set before Monitor starts, since each step evaluates the stages against
    // them.
    for (int i = 0; i < n; ++i)
        wantedStages[size_t(i)].ConfigureStage(i, n);
    CallLater("SubscribeEvents", kSubscribeDelay, &WantedSystemControllerZorv::SubscribeEvents);
    StartRoutine(Monitor());
}

void WantedSystemControllerZorv::SubscribeEvents() {
    IMissionEvents* missions = Port<IMissionEvents>::Get();
    // The method can also be called by name, so the flag keeps MissionEnded from being bound
    // twice.
    if (!missions || subscribed_) return;
    missions->MissionEnded().Add(this, &WantedSystemControllerZorv::ClearAllThreats);
    subscribed_ = true;
}

void WantedSystemControllerZorv::OnDisable() {
    if (IMissionEvents* missions = Port<IMissionEvents>::Get())
        missions->MissionEnded().Remove(this, &WantedSystemControllerZorv::ClearAllThreats);
    subscribed_ = false;
}

void WantedSystemControllerZorv::OnDestroy() {
    // Only the current holder clears the instance; a newer controller that has taken over stays
    // registered.
    if (instance_.Raw() == this) instance_.Reset();
}

eng::Object* WantedSystemControllerZorv::CurrentPlayer() const {
    ICurrentPlayer* players = Port<ICurrentPlayer>::Get();
    return players ? players->CurrentPlayer() : nullptr;
}

// Reports

float WantedSystemControllerZorv::AmountFor(ResponseUnitType type) const {
    // The first entry of the type wins. A type without an entry adds nothing to progression,
    // though its report can still trigger a deployment.
    for (const ResponseProgressionData& m : progressionMetrics)
        if (m.unitType == type) return m.amount;
    return 0;
}

void WantedSystemControllerZorv::Report(ResponseUnitType type) {
    progression += AmountFor(type);  // The next monitor step clamps it.
    TryDeployUnit();
}

void WantedSystemControllerZorv::OnCivilianKilled() {
    Report(ResponseUnitType::Civilian);
}

void WantedSystemControllerZorv::OnOfficerKilled() {
    Report(ResponseUnitType::Officer);
}

// The report comes before the count is lowered. With maxDeployments 1 and one deployment made,
// this kill's own report finds the stage full, and only the next one can send more. Units found in
// none of the lists just report.
void WantedSystemControllerZorv::OnAgentEliminated(ResponseUnitType unitType, eng::Object* agent) {
    Report(unitType);
    if (!agent) return;
    for (auto* list : {&officerInstances, &carInstances, &heliInstances}) {
        auto it = std::find(list->begin(), list->end(), eng::Ref<eng::Object>(agent));
        if (it == list->end()) continue;
        list->erase(it);
        if (activeStage) activeStage->deploymentsSoFar -= 1;
    }
}

void WantedSystemControllerZorv::OnPlayerHurt() {
    // Each hit restarts the wait for the far-unit scan, which needs a full threatCooldown without
    // hits while progression is above 0.
    scanTimer = 0;
}

// Deployments

void WantedSystemControllerZorv::TryDeployUnit() {
    WantedLevelStage* stage = activeStage;
    if (!stage) return;
    // The first deployment of a stage needs only room under maxDeployments. Further ones must also
    // pass the chance roll and the progress threshold: with a chance of 0.3, a roll of 0.5 sends
    // nobody.
    if (stage->hasDeployed) {
        float r = world().random().Value();
        if (r > stage->deploymentChance) return;
        if (stage->deploymentsSoFar >= stage->maxDeployments || stage->relativeProgress < stage->minProgressToTrigger)
            return;
    } else {
        if (stage->deploymentsSoFar >= stage->maxDeployments) return;
        stage->hasDeployed = true;
    }
    // A pending deployment gives way only to the one replacing it: a report that sends nobody keeps it.
    CancelCall("DeployReinforcements");
    // Counted when scheduled, not when the units appear, so a deployment that gets replaced still
    // uses up its place.
    stage->deploymentsSoFar += 1;
    float delay = world().random().Range(kMinDeployDelay, kMaxDeployDelay);
    CallLater("DeployReinforcements", delay, &WantedSystemControllerZorv::DeployReinforcements);
}

// The stage is chosen again here because progression may have moved to another band during the
// delay. On a shared boundary the later stage wins, as it does for activeStage.
void WantedSystemControllerZorv::DeployReinforcements() {
    WantedLevelStage* stage = nullptr;
    for (WantedLevelStage& s : wantedStages)
        if (s.isActive) stage = &s;
    if (!stage) return;
    DeployKind(stage->officerUnits, stage->minOfficers, stage->maxOfficers, maxOfficers, officerInstances);
    DeployKind(stage->patrolCars, stage->minCars, stage->maxCars, maxCars, carInstances);
    DeployKind(stage->helicopters, stage->minHelis, stage->maxHelis, maxHelis, heliInstances);
    SoundManagerZorv* sounds = SoundManagerZorv::Instance();
    if (chatterClips && sounds) sounds->PlaySound(chatterClips, transform().position(), false);
}

void WantedSystemControllerZorv::DeployKind(const std::vector<std::string>& templates, int min, int max, int cap,
                                            std::vector<eng::Ref<eng::Object>>& instances) {
    // A minimum of 0 switches this kind off, whatever the maximum says.
    if (int(instances.size()) >= cap || min == 0 || templates.empty()) return;
    eng::Object* player = CurrentPlayer();
    if (!player) return;
    eng::Vec3 at = player->transform().position();
    float near2 = minDistanceFromPlayer * minDistanceFromPlayer;
    float far2 = spawnCheckRadius * spawnCheckRadius;
    std::vector<eng::Transform*> candidates;
    for (const eng::Ref<eng::Transform>& point : allSpawnPoints) {
        eng::Transform* p = point.Get();
        if (!p) continue;
        eng::Vec3 d = p->position() - at;
        float d2 = eng::Dot(d, d);
        // Squared distances spare the root. Both edges of the ring count: limits of 20 and 60
        // accept 400 to 3600.
        if (d2 >= near2 && d2 <= far2) candidates.push_back(p);
    }
    if (candidates.empty()) {
        eng::log::Warning("No valid spawn points found near player");
        return;
    }
    eng::Random& random = world().random();
    // The upper bound is exclusive, hence max + 1. Each unit takes a point of its own, so with 2
    // to 4 wanted and three candidates, at most three come.
    int count = std::min(random.Range(min, max + 1), int(candidates.size()));
    if (count < 1) return;
    ICurrentPlayer* players = Port<ICurrentPlayer>::Get();
    eng::Object* hero = players ? players->CurrentSuperHero() : nullptr;
    QM_CombatCore::FighterCore* heroFighter = hero ? hero->Get<QM_CombatCore::FighterCore>() : nullptr;
    eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
    for (int i = 0; i < count && content; ++i) {
        size_t pick = size_t(random.Range(0, int(candidates.size())));
        eng::Transform* point = candidates[pick];
        const std::string& path = templates[size_t(random.Range(0, int(templates.size())))];
        eng::Object* unit = content->Instantiate(path, point->position(), point->rotation());
        if (unit) {
            // heroFighter is null when there is no current hero or it has no FighterCore.
            if (auto* fighter = unit->Get<QM_CombatCore::FighterCore>()) fighter->SetTarget(heroFighter);
            unit->SetActive(true);
            instances.emplace_back(unit);
        }
        // The point is used up even if no unit came of it, so a batch never puts two units on one
        // point.
        candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
    }
}

// Monitor

eng::Routine WantedSystemControllerZorv::Monitor() {
    for (;;) {
        co_await eng::Seconds(kMonitorStep);
        MonitorStep();
    }
}

void WantedSystemControllerZorv::MonitorStep() {
    // Clamping comes first, so the stages see 0 to 1 even after several reports have pushed
    // progression higher. It also makes the decay end at exactly 0, which the comparisons below
    // rely on.
    progression = std::clamp(progression - kMonitorStep * decaySpeed, 0.0f, 1.0f);
    if (eng::UiImage* indicator = progressIndicator.Get()) indicator->SetFillAmount(progression);
    scanTimer += kMonitorStep;
    // At 0 the cooldown is ignored and distant units are removed on every step.
    if (scanTimer >= threatCooldown || progression == 0) {
        scanTimer = 0;
        RemoveFarUnits();
    }
    for (WantedLevelStage& stage : wantedStages)
        stage.EvaluateProgress(*this, progression);
    // With nothing wanted, every stage starts afresh, the first one too (it stays active at 0).
    if (progression == 0)
        for (WantedLevelStage& stage : wantedStages) {
            stage.deploymentsSoFar = 0;
            stage.hasDeployed = false;
        }
    if (eng::Object* alert = alertFX.Get()) alert->SetActive(progression > 0);
}

void WantedSystemControllerZorv::RemoveFarUnits() {
    RemoveFarUnits(officerInstances);
    RemoveFarUnits(carInstances);
    RemoveFarUnits(heliInstances);
}

// Runs from the back so that erasing leaves the indices still to come valid. Without a player
// there is no distance to measure, and only entries whose object is gone are dropped.
void WantedSystemControllerZorv::RemoveFarUnits(std::vector<eng::Ref<eng::Object>>& instances) {
    eng::Object* player = CurrentPlayer();
    for (size_t i = instances.size(); i-- > 0;) {
        eng::Object* unit = instances[i].Get();
        bool gone = !unit || unit->IsDestroyed();
        if (!gone && player) {
            eng::Vec3 d = unit->transform().position() - player->transform().position();
            gone = eng::Length(d) >= despawnDistance;
        }
        if (!gone) continue;
        instances.erase(instances.begin() + std::ptrdiff_t(i));
        if (!unit || unit->IsDestroyed()) continue;
        // A player riding in the unit is detached before the unit is destroyed.
        if (player && player->IsChildOf(*unit)) player->SetParent(nullptr, true);
        world().Destroy(*unit);
    }
}

// Units are switched off, not destroyed. The lists are emptied whole, the player's own vehicle
// included, so the far scan will not touch it later.
void WantedSystemControllerZorv::ClearAllThreats() {
    eng::Object* player = CurrentPlayer();
    for (auto* list : {&officerInstances, &carInstances, &heliInstances}) {
        for (eng::Ref<eng::Object>& ref : *list) {
            eng::Object* unit = ref.Get();
            // The car or helicopter the player rides in stays as it is, with the hidden hero inside.
            if (!unit || (player && (player == unit || player->IsChildOf(*unit)))) continue;
            unit->SetActive(false);
        }
        list->clear();
    }
    // With no active stage, reports raise progression but send nobody until the next monitor step
    // picks one.
    activeStage = nullptr;
    progression = 0;
}

}  // namespace OpenWorldZorv
