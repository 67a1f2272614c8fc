/*
 * Steps come in through OnFootLand, jumps and landings through the player controller's events, and
 * they share PlaySfx and SpawnParticle as outlets. OnFootLand records the touching foot, and
 * SpawnParticle shows nothing until one is recorded. A particle copy is taken from its template's
 * pool or instantiated, listed in shown_, and later put back by a timed routine, or by OnDisable
 * when the object is put away first.
 */
#include "core/animation/foot_step_effects.h"

#include <algorithm>
#include <cctype>

#include "core/animation/floor_step_data.h"
#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/physics/physics.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<FootStepEffects> registration("FootStepEffects");

constexpr float kParticleSeconds = 2;  // s a particle copy shows before it goes back to its pool

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char can hold for letters outside ASCII.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

void OverrideStepEffects::Describe(eng::Fields& f) {
    f("tag", tag);
    f("materialName", materialName);
    f("textureName", textureName);
    f("ovverideFootStepSounds", ovverideFootStepSounds);
    f("overrideFootStepParticles", overrideFootStepParticles);
    f("footStepSounds", footStepSounds);
    f("footStepParticles", footStepParticles);
}

void FootStepEffects::Describe(eng::Fields& f) {
    f("enableFootStepEffect", enableFootStepEffect);
    f("footStepSounds", footStepSounds);
    f("JumpUpSounds", JumpUpSounds);
    f("JumpLandSounds", JumpLandSounds);
    f("footStepParticles", footStepParticles);
    f("LandParticle", LandParticle);
    f("overrideStepEffects", overrideStepEffects);
    f("overrideType", overrideType);
    f("groundLayer", groundLayer);
    f("soundIgnoreStates", soundIgnoreStates);
    f("particleIgnoreStates", particleIgnoreStates);
    f("adjustVolumeBasedOnSpeed", adjustVolumeBasedOnSpeed);
    f("minVolume", minVolume, {.min = 0, .max = 1});
    f("stepsPlayed", stepsPlayed);
    f("lastStepSound", lastStepSound);
    f("particlesShown", particlesShown);
}

void FootStepEffects::OnCreate() {
    playerController_.Reset(Get<QM_Core::PlayerController>());
    animator_.Reset(Get<eng::Animator>());
    if (QM_Core::PlayerController* hub = playerController_.Get()) {
        hub->OnLand.Add(this, &FootStepEffects::OnPlayerLandAfterJump);
        hub->OnJump.Add(this, &FootStepEffects::OnJump);
    }
    auto& source = object().Add<eng::AudioSource>();
    source.playOnEnable = false;
    sfxAudioSource_.Reset(&source);
}

// Undoes the two subscriptions made in OnCreate; a controller that outlives this component would
// otherwise call into a destroyed object.
void FootStepEffects::OnDestroy() {
    if (QM_Core::PlayerController* hub = playerController_.Get()) {
        hub->OnLand.Remove(this, &FootStepEffects::OnPlayerLandAfterJump);
        hub->OnJump.Remove(this, &FootStepEffects::OnJump);
    }
}

// The layer pairs are a setting of the physics module, not of this character. Pairs are only
// switched off here: with the default mask of 1, layer 0 keeps its setting and the other 31 stop
// touching foot triggers. The 32 passes match the bits of the mask.
void FootStepEffects::OnStart() {
    // Foot triggers touch the ground layers and nothing else.
    if (eng::Physics* physics = world().module<eng::Physics>(); physics)
        if (int foot = world().layers().Index("FootTrigger"); foot >= 0)
            for (int layer = 0; layer < 32; ++layer)
                if (!IsLayerInLayerMask(layer, groundLayer)) physics->SetLayerCollision(foot, layer, false);
    for (OverrideStepEffects& o : overrideStepEffects)
        o.materialName = Lower(o.materialName);
}

// Without a player controller no state is known, so nothing is ignored.
bool FootStepEffects::Ignored(const std::vector<QM_Core::SystemState>& states) const {
    const QM_Core::PlayerController* hub = playerController_.Get();
    return hub && std::find(states.begin(), states.end(), hub->FocusedSystemState()) != states.end();
}

// An empty list gives nullptr, which PlaySfx accepts, so a caller can pass the result straight on.
template <class T>
T* FootStepEffects::RandomEntry(const std::vector<T*>& list) {
    if (list.empty()) return nullptr;
    return list[size_t(world().random("audio").Range(0, int(list.size())))];
}

// The result points into the list itself, so it holds only as long as the list is not changed.
const std::string* FootStepEffects::RandomEntry(const std::vector<std::string>& list) {
    if (list.empty()) return nullptr;
    return &list[size_t(world().random("audio").Range(0, int(list.size())))];
}

// The list is searched in order and the first match wins, so a specific entry has to stand before
// a broader one with the same key.
const OverrideStepEffects* FootStepEffects::GetOverrideEffect(const FloorStepData& floorData) const {
    for (const OverrideStepEffects& o : overrideStepEffects) {
        switch (overrideType) {
            case StepEffectsOverrideType::MaterialName:
                // The floor's name arrives in lower case. Lowering the entry again lets one added
                // after OnStart match too. An entry without a material name is passed over, so it
                // does not catch floors that draw no material.
                if (!o.materialName.empty() && Lower(o.materialName) == floorData.materialName) return &o;
                break;
            case StepEffectsOverrideType::TextureName:
                if (!o.textureName.empty() && o.textureName == floorData.textureName) return &o;
                break;
            case StepEffectsOverrideType::Tag:
                if (o.tag == floorData.tag) return &o;
                break;
        }
    }
    return nullptr;
}

void FootStepEffects::OnFootLand(eng::Transform& footTransform, const FloorStepData* floorData) {
    // Recorded even when step effects are switched off, so a landing still has a place for its
    // dust.
    FootTransform.Reset(&footTransform);
    if (!enableFootStepEffect) return;
    // Sounds and particles are replaced independently: an override with only the particle flag set
    // keeps the default sounds. A flag set with an empty list silences that half, since the empty
    // list is then the chosen one.
    const std::vector<eng::SoundClip*>* sounds = &footStepSounds;
    const std::vector<std::string>* particles = &footStepParticles;
    if (floorData && !overrideStepEffects.empty())
        if (const OverrideStepEffects* o = GetOverrideEffect(*floorData)) {
            if (o->ovverideFootStepSounds) sounds = &o->footStepSounds;
            if (o->overrideFootStepParticles) particles = &o->footStepParticles;
        }
    if (!sounds->empty() && !Ignored(soundIgnoreStates)) {
        eng::SoundClip* clip = RandomEntry(*sounds);
        PlaySfx(clip, 1);
        if (clip) {
            lastStepSound = clip->path();
            lastStepClip = clip;
        }
    }
    if (!particles->empty() && !Ignored(particleIgnoreStates))
        if (const std::string* particle = RandomEntry(*particles)) SpawnParticle(*particle, &footTransform);
}

void FootStepEffects::PlaySfx(eng::SoundClip* clip, float volume) {
    if (!clip || !sfxAudioSource_) return;
    // This only raises a volume: with a minVolume of 0.2, 0.1 becomes 0.2 and 1 stays 1.
    if (adjustVolumeBasedOnSpeed) volume = std::max(volume, minVolume);
    sfxAudioSource_->PlayOneShot(clip, volume);
    // Jump and landing sounds are counted here as well as steps.
    ++stepsPlayed;
}

// Jumps and landings do not consult enableFootStepEffect or the ignored states; those hold back
// steps alone.
void FootStepEffects::OnJump() {
    PlaySfx(RandomEntry(JumpUpSounds));
}

void FootStepEffects::OnPlayerLandAfterJump(float, float) {
    if (!JumpLandSounds.empty()) PlaySfx(RandomEntry(JumpLandSounds));
    SpawnParticle(LandParticle, FootTransform.Get());
}

void FootStepEffects::SpawnParticle(const std::string& particleEffect, eng::Transform* footTransform) {
    // Nothing until a foot has touched the ground: that is where the dust rises.
    if (!FootTransform || particleEffect.empty()) return;
    // The caller's foot is preferred; a landing passes the recorded one.
    eng::Transform* foot = footTransform ? footTransform : FootTransform.Get();
    std::deque<eng::Ref<eng::Object>>& pool = particlePool_[particleEffect];
    eng::Object* copy = nullptr;
    // Pool entries do not keep their objects alive, so destroyed ones are dropped on the way: with
    // a dead entry before a live one, the first pass discards the dead and the second takes the
    // live.
    while (!pool.empty() && !copy) {
        copy = pool.front().Get();
        pool.pop_front();
    }
    if (copy) {
        // The pose is set before activation, so a reused copy does not appear at its previous
        // place.
        copy->transform().SetPose(foot->position(), foot->rotation());
        copy->SetActive(true);
        std::vector<eng::ParticleSystem*> systems;
        copy->GetAllInChildren(systems);
        for (eng::ParticleSystem* s : systems)
            s->Play();
    } else if (eng::ContentLibrary* content = eng::ContentLibrary::Of(world())) {
        copy = content->Instantiate(particleEffect, foot->position(), foot->rotation());
    }
    if (!copy) return;
    ++particlesShown;
    // Each copy showing has both an entry here and a return routine; the entry is what OnDisable
    // works from if the routine ends early.
    shown_.emplace_back(copy, particleEffect);
    StartRoutine(ReturnParticleToPool(eng::Ref<eng::Object>(copy), particleEffect, kParticleSeconds));
}

// The reference and the path are taken by value because the routine outlives the call that started
// it; reference parameters could dangle after the wait.
eng::Routine FootStepEffects::ReturnParticleToPool(eng::Ref<eng::Object> copy, std::string particleTemplate,
                                                   float delay) {
    co_await eng::Seconds(delay);
    PutBack(copy, particleTemplate);
}

void FootStepEffects::PutBack(const eng::Ref<eng::Object>& copy, const std::string& particleTemplate) {
    // The entry goes before the null test, so a copy destroyed in the meantime leaves the list too
    // and is merely not pooled.
    std::erase_if(shown_, [&](const auto& entry) { return entry.first == copy; });
    eng::Object* object = copy.Get();
    if (!object) return;
    object->SetActive(false);
    particlePool_[particleTemplate].push_back(copy);
}

void FootStepEffects::OnDisable() {
    // Put away (into a vehicle, say), the return routines end with the object; without this the copies showing
    // would never go back, and each visit would leave a few more behind.
    if (object().activeInHierarchy()) return;
    std::vector<std::pair<eng::Ref<eng::Object>, std::string>> shown;
    // PutBack erases from shown_, so the loop runs over a list swapped out beforehand; looping
    // over shown_ itself would invalidate its iterators.
    shown.swap(shown_);
    for (const auto& [copy, particleTemplate] : shown)
        PutBack(copy, particleTemplate);
}

}  // namespace QM_ThirdPerson
