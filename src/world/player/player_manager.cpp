/*
 * Wakes one hero rig at creation and keeps three records of it: the rig entry, the hero object and
 * the object now being played. Other systems reach these through the ICurrentPlayer and
 * IPlayerProfile ports, registered at creation and unregistered at destruction. Activation has to
 * come first, because the city target, health bar, driver figures and weapon cycling all work from
 * what it stored. Repositioning runs later as a routine spread over several frames.
 */
#include "world/player/player_manager.h"

#include <utility>

#include "common/economy/player_economy_manager.h"
#include "common/ports/hero_parts.h"
#include "common/ports/port.h"
#include "core/damage/damagable.h"
#include "core/util/find_part.h"
#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "missions/session/game_ui_manager_zorv.h"
#include "world/player/player_data_config.h"

namespace {
eng::ComponentRegistration<PlayerManager> registration("PlayerManager");

constexpr float kSettleSeconds = 0.1f;  // Between the teleport, the pose and the crouch.

}  // namespace

void GamePlayers::Describe(eng::Fields& f) {
    f("type", type);
    f("Player", Player);
    f("CarDriverPlayer", CarDriverPlayer);
    f("BikeDriverPlayer", BikeDriverPlayer);
    f("HelicopterDriverPlayer", HelicopterDriverPlayer);
}

void PlayerManager::Describe(eng::Fields& f) {
    f("vehicleSwitchManagerZorv", vehicleSwitchManagerZorv);
    f("playerDataConfig", playerDataConfig);
    f("CurrentPlayerType", CurrentPlayerType);
    f("HealthBar", HealthBar);
    f("gamePlayers", gamePlayers);
    f("CutScene", CutScene);
    f("PlayerSpawnPos", PlayerSpawnPos);
    f("TrafficComponentTarget", TrafficComponentTarget);
    f("trafficComponent", trafficComponent);
    f("pedestrianComponent", pedestrianComponent);
    f.Method("NextWeapon", &PlayerManager::NextWeapon);
    f.Method("PrevWeapon", &PlayerManager::PrevWeapon);
    f.Method("RepostionPlayer", &PlayerManager::RepostionPlayer);
}

void PlayerManager::OnCreate() {
    instance_.Reset(this);
    Port<ICurrentPlayer>::Register(*this);
    Port<IPlayerProfile>::Register(*this);
    // The economy's choice replaces whatever type the scene data gave. It must be stored before
    // ActivatePlayer runs, which reads this field.
    CurrentPlayerType = PlayerEconomyManager::CurrentSuperHero;
    ActivatePlayer(CurrentPlayerType);
}

void PlayerManager::OnStart() {
    WireWeaponButtons();
}

void PlayerManager::OnDestroy() {
    Port<ICurrentPlayer>::Unregister(*this);
    Port<IPlayerProfile>::Unregister(*this);
    // A newer manager may have taken over instance_ in its own OnCreate, so one that is no longer
    // the holder leaves it alone.
    if (instance_.Get() == this) instance_.Reset();
}

// Every rig is switched off before one is switched on, so no second hero stays awake. When the
// type has no entry, or the entry no object, all rigs stay off and neither the city target nor the
// health bar is touched.
void PlayerManager::ActivatePlayer(PlayerType /*type*/) {
    for (GamePlayers& entry : gamePlayers)
        if (entry.Player) entry.Player->SetActive(false);
    // This points into the gamePlayers vector, so adding or removing entries after this call would
    // leave it dangling.
    currentGamePlayer_ = GetCurrentGamePlayer(CurrentPlayerType);
    if (!currentGamePlayer_ || !currentGamePlayer_->Player) return;
    currentSuperHero_ = currentGamePlayer_->Player;
    currentSuperHero_->SetActive(true);
    // The hero starts on foot, so both references agree here. SetCurrentPlayer later changes
    // currentPlayer_ alone, and currentSuperHero_ keeps naming the hero.
    currentPlayer_ = currentSuperHero_;
    GiveCityTheTarget();
    BindHealthBar();
}

void PlayerManager::GiveCityTheTarget() {
    eng::Transform* target = TrafficComponentTarget.Get();
    if (!target) return;
    // Under the hero, the target rides along with him, and with his vehicle while he sits in it.
    target->object().SetParent(currentSuperHero_.Get(), false);
    // Zeroing the local position after the reparenting puts the target exactly on the hero's
    // origin, wherever it stood in the scene.
    target->SetLocalPosition(eng::Vec3(0));
    for (eng::Object* system : {trafficComponent.Get(), pedestrianComponent.Get()})
        if (auto* user = FindPart<IPlayerTargetUser>(system)) user->SetPlayerTarget(target);
}

// A hero without a Damagable leaves the bar with its earlier binding.
void PlayerManager::BindHealthBar() {
    auto* health = currentSuperHero_->Get<QM_Core::Damagable>();
    if (!health) return;
    if (auto* bar = FindPart<IHealthBinding>(HealthBar.Get())) bar->SetDamagable(health);
}

void PlayerManager::WireWeaponButtons() {
    auto* hud = OpenWorldZorv::GameUiManagerZorv::instance();
    if (!hud) return;
    // The HUD's weapon buttons cycle the hero's items and nothing else: whatever they called before is dropped.
    for (auto [button, cycle] : {std::pair{hud->NextWeaponBtn.Get(), &PlayerManager::NextWeapon},
                                 std::pair{hud->PreviousWeaponBtn.Get(), &PlayerManager::PrevWeapon}}) {
        if (!button) continue;
        button->OnClick.Clear();
        button->OnClick.bindings.clear();
        button->OnClick.Add(this, cycle);
    }
}

// Without an active entry all figures come back empty; with one, a single figure can still be null
// if its reference is unset.
DriverAvatars PlayerManager::CurrentDriverAvatars() {
    if (!currentGamePlayer_) return {};
    return {currentGamePlayer_->CarDriverPlayer.Get(), currentGamePlayer_->BikeDriverPlayer.Get(),
            currentGamePlayer_->HelicopterDriverPlayer.Get()};
}

GamePlayers* PlayerManager::GetCurrentGamePlayer(PlayerType type) {
    for (GamePlayers& entry : gamePlayers)
        if (entry.type == type) return &entry;
    eng::log::Error("No Player Found ={}", eng::NameOf(type));
    return nullptr;
}

// Looked up again on each call, so name and icon follow CurrentPlayerType. A null result makes
// PlayerName fall back to "Player".
const PlayerData* PlayerManager::GetCurrentPlayerData() const {
    if (!playerDataConfig) return nullptr;
    return playerDataConfig->GetPlayerData(CurrentPlayerType);
}

std::string PlayerManager::PlayerName() {
    const PlayerData* data = GetCurrentPlayerData();
    return data ? data->Name : "Player";
}

std::string PlayerManager::PlayerIcon() {
    const PlayerData* data = GetCurrentPlayerData();
    return data ? data->PlayerIcon : "";
}

// Asks the hero and not the current player, so the buttons still reach his items while
// currentPlayer_ is a vehicle.
void PlayerManager::NextWeapon() {
    if (auto* items = FindPart<IItemCycler>(CurrentSuperHero())) items->NextItem();
}

void PlayerManager::PrevWeapon() {
    if (auto* items = FindPart<IItemCycler>(CurrentSuperHero())) items->PreviousItem();
}

void PlayerManager::RepostionPlayer() {
    StartRoutine(Reposition());
}

eng::Routine PlayerManager::Reposition() {
    co_await eng::EndOfFrame();
    // Leaving before the first-time flag is read keeps the fixed first placement available for a
    // later call.
    if (PlayerSpawnPos.empty()) {
        eng::log::Error("[PlayerManager] No spawn points assigned");
        co_return;
    }
    eng::Prefs& prefs = world().prefs();
    size_t index = 0;
    // The first call reads 0, keeps index 0 and stores 1; the next call reads 1 and draws an
    // index.
    if (prefs.GetInt(kFirstTimeKey, 0) != 0)
        index = size_t(world().random().Range(0, int(PlayerSpawnPos.size())));
    else
        prefs.SetInt(kFirstTimeKey, 1);
    eng::Transform* spawn = PlayerSpawnPos[index].Get();
    eng::Object* hero = CurrentSuperHero();
    if (!spawn || !hero) co_return;

    IHeroMover* mover = FindPart<IHeroMover>(hero);
    // A hero with a mover is placed through it, so that it takes part in the jump; the bare
    // transform is the fallback.
    if (mover)
        mover->SetPosition(spawn->position(), spawn->rotation());
    else
        hero->transform().SetPose(spawn->position(), spawn->rotation());
    auto* cameras = FindPart<IPlayerCameras>(vehicleSwitchManagerZorv.Get());
    // The camera snaps after the hero has his new pose, since it would otherwise snap to the place
    // he left.
    if (auto* camera = cameras ? FindPart<ICameraSnap>(cameras->SuperHeroCamera()) : nullptr)
        camera->SnapCameraToPlayer();

    co_await eng::Seconds(kSettleSeconds);
    if (auto* animator = hero->GetInChildren<eng::Animator>(true)) animator->Play("Locomotion", -1, 0);
    co_await eng::Seconds(kSettleSeconds);
    // The crouch needs the mover, so a hero placed through his transform ends with the locomotion
    // pose.
    if (mover) mover->SnapToEdgeCrouch();
}
