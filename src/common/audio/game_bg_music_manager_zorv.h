#pragma once
// The gameplay scene's music: a base track that always plays, a layer track chosen by the game's state, and the
// ambience of the area the hero is in. Every change is a fade of game time, so pauses hold it.

#include <vector>

#include "common/audio/game_music_state.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class AudioSource;
class SoundClip;
}  // namespace eng

namespace OpenWorldZorv {

class MissionMusicConfig;

class GameBGMusicManagerZorv : public eng::Component {
public:
    eng::Ref<eng::AudioSource> baseMusicSource;
    eng::Ref<eng::AudioSource> layerMusicSource;
    std::vector<MissionMusicConfig*> AllStatesConfig;  ///< One for each state; the first that matches serves.
    eng::Ref<eng::AudioSource> ambienceSource;
    float fadeDuration = 1.5f;  ///< s of game time, for every music and ambience fade.
    GameMusicState currentState = GameMusicState::FreeRoam;
    GameMusicState previousState = GameMusicState::FreeRoam;
    GameMusicState beforeDrivingState = GameMusicState::FreeRoam;
    bool isDriving = false;

    /// The scene's manager, or nullptr.
    static GameBGMusicManagerZorv* Instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// The one way the music changes; a change to the state that plays already does nothing.
    void SetState(GameMusicState newState);
    /// Plays a state's music without making it the current state.
    void ApplyState(GameMusicState state);
    void StopCurrentState();
    void StartDrivingMusic();
    void StopDrivingMusic();
    /// Fades the ambience out, swaps in newClip and fades it in to volume; nothing if newClip plays already.
    void ChangeAmbience(eng::SoundClip* newClip, float volume);
    void PlayBaseMusic();

private:
    const MissionMusicConfig* FindConfig(GameMusicState state) const;
    eng::Routine Fade(eng::Ref<eng::AudioSource> source, float targetVolume);
    eng::Routine SwitchAmbience(eng::SoundClip* newClip, float volume);

    static inline eng::Ref<GameBGMusicManagerZorv> instance_;
};

}  // namespace OpenWorldZorv
