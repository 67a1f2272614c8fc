/*
 * Drives three audio sources by fading their volumes in routines that advance once a frame. State
 * changes go through SetState or StopCurrentState into ApplyState, which looks up the state's
 * config, fades the base track to its volume and restarts the layer track with a random clip.
 * Driving sits on top: it remembers the state it interrupted and returns to it afterwards.
 * Ambience has its own path, which fades out, swaps the clip and fades in.
 */
#include "common/audio/game_bg_music_manager_zorv.h"

#include <algorithm>

#include "common/audio/mission_music_config.h"
#include "common/audio/volume_prefs.h"
#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<GameBGMusicManagerZorv> registration("GameBGMusicManagerZorv");

constexpr float kBaseStartVolume = 0.1f;
}  // namespace

void GameBGMusicManagerZorv::Describe(eng::Fields& f) {
    f("baseMusicSource", baseMusicSource);
    f("layerMusicSource", layerMusicSource);
    f("AllStatesConfig", AllStatesConfig);
    f("ambienceSource", ambienceSource);
    f("fadeDuration", fadeDuration, {.unit = "s", .min = 0});
    f("currentState", currentState);
    f("previousState", previousState);
    f("beforeDrivingState", beforeDrivingState);
    f("isDriving", isDriving);
    f.Method("SetState", &GameBGMusicManagerZorv::SetState);
    f.Method("StopCurrentState", &GameBGMusicManagerZorv::StopCurrentState);
    f.Method("StartDrivingMusic", &GameBGMusicManagerZorv::StartDrivingMusic);
    f.Method("StopDrivingMusic", &GameBGMusicManagerZorv::StopDrivingMusic);
}

void GameBGMusicManagerZorv::OnCreate() {
    // A second manager destroys its whole object and leaves the registered one in place.
    if (instance_ && instance_.Get() != this) {
        world().Destroy(object());
        return;
    }
    instance_.Reset(this);
}

void GameBGMusicManagerZorv::OnDestroy() {
    // Only the registered manager clears the reference, so the end of a duplicate does not
    // unregister the real one.
    if (instance_.Get() == this) instance_.Reset();
}

void GameBGMusicManagerZorv::OnStart() {
    VolumePrefs::Apply(world());
    // Sets the starting volumes before ApplyState can run, because each fade begins from the
    // volume it finds on its source.
    PlayBaseMusic();
    if (currentState == GameMusicState::FreeRoam) return;
    previousState = currentState;
    currentState = GameMusicState::FreeRoam;
    ApplyState(currentState);
}

void GameBGMusicManagerZorv::SetState(GameMusicState newState) {
    if (newState == currentState) return;
    previousState = currentState;
    currentState = newState;
    ApplyState(newState);
}

// History is one state deep and the two are swapped: with BossFight current and FreeRoam previous,
// FreeRoam plays and BossFight becomes the previous state.
void GameBGMusicManagerZorv::StopCurrentState() {
    std::swap(currentState, previousState);
    ApplyState(currentState);
}

void GameBGMusicManagerZorv::StartDrivingMusic() {
    // A repeated start must not get past here, or beforeDrivingState would be overwritten with
    // VehicleDriving and the state to return to would be lost.
    if (isDriving) return;
    isDriving = true;
    beforeDrivingState = currentState;
    if (currentState != GameMusicState::VehicleDriving) SetState(GameMusicState::VehicleDriving);
}

void GameBGMusicManagerZorv::StopDrivingMusic() {
    if (!isDriving) return;
    isDriving = false;
    if (beforeDrivingState != currentState) SetState(beforeDrivingState);
}

const MissionMusicConfig* GameBGMusicManagerZorv::FindConfig(GameMusicState state) const {
    for (const MissionMusicConfig* config : AllStatesConfig)
        if (config && config->musicState == state) return config;
    return nullptr;
}

void GameBGMusicManagerZorv::ApplyState(GameMusicState state) {
    const MissionMusicConfig* config = FindConfig(state);
    // This return comes before any fade is stopped, so the music in play carries on when a state
    // has no config, although SetState has already recorded the new state.
    if (!config) {
        eng::log::Warning("[BGMusic] No music configuration found for state {}", eng::NameOf(state));
        return;
    }
    // Earlier music fades have to end first, or two routines would write different volumes to the
    // same source every frame.
    StopAllRoutines();
    StartRoutine(Fade(baseMusicSource, config->baseVolume));
    eng::AudioSource* layer = layerMusicSource.Get();
    if (!layer) return;
    if (eng::SoundClip* clip = config->GetRandomClip(world().random("audio"))) {
        layer->clip = clip;
        // The new clip starts silent and is faded in; the old layer clip is cut at this point, not
        // faded out.
        layer->volume = 0;
        layer->Play();
        StartRoutine(Fade(layerMusicSource, config->layerVolume));
    } else {
        StartRoutine(Fade(layerMusicSource, 0));
    }
}

void GameBGMusicManagerZorv::ChangeAmbience(eng::SoundClip* newClip, float volume) {
    if (!ambienceSource) {
        eng::log::Warning("[BGMusic] No ambience source");
        return;
    }
    if (ambienceSource->clip == newClip) return;
    StartRoutine(SwitchAmbience(newClip, volume));
}

void GameBGMusicManagerZorv::PlayBaseMusic() {
    if (auto* base = baseMusicSource.Get()) {
        base->volume = kBaseStartVolume;
        base->loop = true;
        base->Play();
    }
    if (auto* layer = layerMusicSource.Get()) {
        layer->volume = 0;
        layer->loop = true;
    }
}

// Interpolates linearly from the volume at the start: going from 0.1 to 0.05 over 1.5 s, the
// volume is 0.075 after 0.75 s. A fadeDuration of 0 skips the loop, and with it the division, and
// sets the target at once. The source is tested again after each wait because it may be destroyed
// between frames.
eng::Routine GameBGMusicManagerZorv::Fade(eng::Ref<eng::AudioSource> source, float targetVolume) {
    if (!source) co_return;
    const float start = source->volume;
    float t = 0;
    while (t < fadeDuration) {
        t += world().time().deltaTime;
        if (!source) co_return;
        source->volume = start + (targetVolume - start) * std::clamp(t / fadeDuration, 0.0f, 1.0f);
        co_await eng::NextFrame();
    }
    if (source) source->volume = targetVolume;
}

// Runs two fades in sequence, each fadeDuration long, so a full switch takes about 3 s at the
// default 1.5. The clip is replaced between them, when the old one has faded to silence.
eng::Routine GameBGMusicManagerZorv::SwitchAmbience(eng::SoundClip* newClip, float volume) {
    eng::Ref<eng::AudioSource> source = ambienceSource;
    if (!source) co_return;
    const float start = source->volume;
    float t = 0;
    while (t < fadeDuration) {
        t += world().time().deltaTime;
        if (!source) co_return;
        source->volume = start * (1 - std::clamp(t / fadeDuration, 0.0f, 1.0f));
        co_await eng::NextFrame();
    }
    if (!source) co_return;
    source->clip = newClip;
    source->Play();
    t = 0;
    while (t < fadeDuration) {
        t += world().time().deltaTime;
        if (!source) co_return;
        source->volume = volume * std::clamp(t / fadeDuration, 0.0f, 1.0f);
        co_await eng::NextFrame();
    }
    if (source) source->volume = volume;
}

}  // namespace OpenWorldZorv
