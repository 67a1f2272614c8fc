#pragma once
// The gameplay scene's owner of the hero. At creation it wakes the hero rig of this run, gives the traffic and
// pedestrian systems a target that travels with him and binds the health bar; afterwards it answers who the
// player is (CurrentSuperHero, and CurrentPlayer: the hero or the vehicle he drives) and places him at a spawn
// point when asked.

#include <vector>

#include "common/economy/player_type.h"
#include "common/ports/current_player.h"
#include "common/ports/player_profile.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class PlayerDataConfig;
struct PlayerData;

/// One hero rig in the scene, with the seated driver figures the vehicles copy for him.
struct GamePlayers {
    PlayerType type = PlayerType::None;
    eng::Ref<eng::Object> Player;
    eng::Ref<eng::Object> CarDriverPlayer;
    eng::Ref<eng::Object> BikeDriverPlayer;
    eng::Ref<eng::Object> HelicopterDriverPlayer;  ///< Also for aeroplanes.

    void Describe(eng::Fields& f);
};

class PlayerManager : public eng::Component, public ICurrentPlayer, public IPlayerProfile {
public:
    static constexpr const char* kFirstTimeKey = "FirstTimeInGame";

    eng::Ref<eng::Object> vehicleSwitchManagerZorv;
    PlayerDataConfig* playerDataConfig = nullptr;
    PlayerType CurrentPlayerType = PlayerType::None;
    eng::Ref<eng::Object> HealthBar;
    std::vector<GamePlayers> gamePlayers;
    eng::Ref<eng::Object> CutScene;
    std::vector<eng::Ref<eng::Transform>> PlayerSpawnPos;
    eng::Ref<eng::Transform> TrafficComponentTarget;
    eng::Ref<eng::Object> trafficComponent;
    eng::Ref<eng::Object> pedestrianComponent;

    /// The scene's player manager, or nullptr.
    static PlayerManager* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    eng::Object* CurrentPlayer() override { return currentPlayer_.Get(); }
    eng::Object* CurrentSuperHero() override { return currentSuperHero_.Get(); }
    void SetCurrentPlayer(eng::Object* player) override { currentPlayer_.Reset(player); }
    DriverAvatars CurrentDriverAvatars() override;
    std::string PlayerName() override;
    std::string PlayerIcon() override;
    /// The entry of the active hero; nullptr when none was found.
    const GamePlayers* currentGamePlayer() const { return currentGamePlayer_; }

    /// Wakes the hero of CurrentPlayerType; the argument is not looked at.
    void ActivatePlayer(PlayerType type);
    /// The first entry of that type; nullptr (and an error line) when there is none.
    GamePlayers* GetCurrentGamePlayer(PlayerType type);
    const PlayerData* GetCurrentPlayerData() const;
    void NextWeapon();
    void PrevWeapon();
    /// Places the hero at a spawn point: the first one on a fresh profile, any one afterwards.
    void RepostionPlayer();

private:
    void GiveCityTheTarget();
    void BindHealthBar();
    void WireWeaponButtons();
    eng::Routine Reposition();

    static inline eng::Ref<PlayerManager> instance_;
    eng::Ref<eng::Object> currentPlayer_;
    eng::Ref<eng::Object> currentSuperHero_;
    GamePlayers* currentGamePlayer_ = nullptr;
};
