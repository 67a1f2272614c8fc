#pragma once
// Every short sound effect of the game, played on a pool of sources that lives across scene loads.
// One-shots give their source back after the clip's length; loops ride on an object until their caller stops them.

#include <deque>

#include "engine/audio/audio_source.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace OpenWorldZorv {

class Sound;

/// A loop in play, kept by whoever started it. Its source reads as empty once the loop is stopped.
struct LoopingSoundHandle {
    eng::Ref<eng::AudioSource> source;
};

class SoundManagerZorv : public eng::Component {
public:
    static constexpr const char* kPooledName = "PooledSFX";

    eng::Bus sfxMixerGroup = eng::Bus::Effects;  ///< Output of every pooled source.
    float minDistance = 1;                       ///< m; 3D sounds are at full volume within.
    float maxDistance = 20;                      ///< m
    int initialPoolSize = 10;
    Sound* ClickSound = nullptr;
    Sound* FemaleScreamSound = nullptr;

    /// The one manager of the process, or nullptr.
    static SoundManagerZorv* Instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;

    /// One random clip of the sound, once, at position; 3D sounds fade with distance, 2D ones do not.
    void PlaySound(Sound* sound, eng::Vec3 position, bool is3D);
    /// A loop on followTarget that moves with it; an empty handle without sound, clips or target.
    LoopingSoundHandle PlayLoopSound(Sound* sound, eng::Transform* followTarget, bool is3D);
    /// Gives the loop's source back; a stopped or lost loop is left alone.
    void StopLoopSound(LoopingSoundHandle& handle);
    void PlayClickSound();
    void PlayFemaleHit();

    /// Idle sources, oldest first.
    const std::deque<eng::Ref<eng::AudioSource>>& sourcePool() const { return sourcePool_; }

private:
    eng::AudioSource& CreateSource();
    eng::AudioSource& GetSource(eng::Vec3 position);
    void ReturnSource(eng::AudioSource* source);
    /// Takes a source and readies it for the sound; nullptr when there is nothing to play.
    eng::AudioSource* PrepareSource(Sound* sound, eng::Vec3 position, bool is3D);
    eng::Routine ReturnAfter(eng::Ref<eng::AudioSource> source, double seconds);

    static inline eng::Ref<SoundManagerZorv> instance_;
    std::deque<eng::Ref<eng::AudioSource>> sourcePool_;
};

}  // namespace OpenWorldZorv
