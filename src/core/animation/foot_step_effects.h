#pragma once
// The sound and dust of the hero's steps. Each foot's trigger reports a touch of the ground; the floor's
// material name, texture name or tag picks a set of step sounds and particles in place of the default ones.
// Jumps and landings have sounds of their own, and a landing raises dust at the foot that touched down last.
// Particle copies are pooled per template and go back to their pool 2 s after they are shown.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/player/system_state.h"
#include "engine/data/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Animator;
class AudioSource;
class Object;
class SoundClip;
class Transform;
}  // namespace eng

namespace QM_Core {
class PlayerController;
}

namespace QM_ThirdPerson {

struct FloorStepData;

enum class StepEffectsOverrideType : int32_t { MaterialName = 0, TextureName = 1, Tag = 2 };
constexpr auto EnumNames(StepEffectsOverrideType) {
    return eng::NameList("MaterialName", "TextureName", "Tag");
}

/// The steps of one kind of floor.
struct OverrideStepEffects {
    std::string tag;
    std::string materialName;  ///< Compared in lower case.
    std::string textureName;   ///< Compared as spelled.
    bool ovverideFootStepSounds = false;
    bool overrideFootStepParticles = false;
    std::vector<eng::SoundClip*> footStepSounds;
    std::vector<std::string> footStepParticles;  ///< Template paths.

    void Describe(eng::Fields& f);
    const std::string& MaterialName() const { return materialName; }
    const std::string& TextureName() const { return textureName; }
    const std::string& Tag() const { return tag; }
};

class FootStepEffects : public eng::Component {
public:
    bool enableFootStepEffect = true;
    std::vector<eng::SoundClip*> footStepSounds;
    std::vector<eng::SoundClip*> JumpUpSounds;
    std::vector<eng::SoundClip*> JumpLandSounds;
    std::vector<std::string> footStepParticles;  ///< Template paths.
    std::string LandParticle;                    ///< Template path.
    std::vector<OverrideStepEffects> overrideStepEffects;
    StepEffectsOverrideType overrideType = StepEffectsOverrideType::MaterialName;
    uint32_t groundLayer = 1;  ///< Layers the foot triggers may touch.
    std::vector<QM_Core::SystemState> soundIgnoreStates;
    std::vector<QM_Core::SystemState> particleIgnoreStates;
    bool adjustVolumeBasedOnSpeed = true;  ///< Raise every play to at least minVolume.
    float minVolume = 0.2f;

    eng::Ref<eng::Transform> FootTransform;  ///< The foot that touched the ground last.
    // Read-outs.
    int stepsPlayed = 0;        ///< Sounds played through the one-shot player.
    std::string lastStepSound;  ///< Path of the last step sound.
    eng::SoundClip* lastStepClip = nullptr;
    int particlesShown = 0;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsEnabled() const { return enableFootStepEffect; }
    void EnableFootStepEffects(bool enable) { enableFootStepEffect = enable; }
    std::vector<OverrideStepEffects>& OverrideStepEffectsList() { return overrideStepEffects; }
    StepEffectsOverrideType OverrideType() const { return overrideType; }
    uint32_t GroundLayer() const { return groundLayer; }

    /// A foot's trigger touched the floor described (nullptr: no description).
    void OnFootLand(eng::Transform& footTransform, const FloorStepData* floorData);
    /// Once on the one-shot player; plays overlap.
    void PlaySfx(eng::SoundClip* clip, float volume = 1);
    void SpawnParticle(const std::string& particleEffect, eng::Transform* footTransform);
    /// The first override matching the floor by the override type, else nullptr.
    const OverrideStepEffects* GetOverrideEffect(const FloorStepData& floorData) const;
    static bool IsLayerInLayerMask(int layer, uint32_t layerMask) { return (layerMask >> layer) & 1u; }
    void OnJump();
    void OnPlayerLandAfterJump(float amount, float duration);

private:
    eng::Routine ReturnParticleToPool(eng::Ref<eng::Object> copy, std::string particleTemplate, float delay);
    void PutBack(const eng::Ref<eng::Object>& copy, const std::string& particleTemplate);
    bool Ignored(const std::vector<QM_Core::SystemState>& states) const;
    template <class T>
    T* RandomEntry(const std::vector<T*>& list);
    const std::string* RandomEntry(const std::vector<std::string>& list);

    eng::Ref<QM_Core::PlayerController> playerController_;
    eng::Ref<eng::Animator> animator_;
    eng::Ref<eng::AudioSource> sfxAudioSource_;
    std::map<std::string, std::deque<eng::Ref<eng::Object>>> particlePool_;
    /// Copies showing now, with their templates: their return routines end if this object is put away.
    std::vector<std::pair<eng::Ref<eng::Object>, std::string>> shown_;
};

}  // namespace QM_ThirdPerson
