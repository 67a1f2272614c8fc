/*
 * Plays sound effects on audio sources that are taken from a queue, configured for one sound and
 * put back afterwards. PrepareSource serves both kinds of play. A one-shot starts a timed routine
 * that returns its source, while a loop is attached to its target and returned through the handle
 * its caller holds. The queue holds idle sources only, so a source must go back exactly once per
 * use.
 */
#include "common/audio/sound_manager_zorv.h"

#include "common/audio/sound.h"
#include "common/audio/volume_prefs.h"
#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<SoundManagerZorv> registration("SoundManagerZorv");
}

void SoundManagerZorv::Describe(eng::Fields& f) {
    f("sfxMixerGroup", sfxMixerGroup);
    f("minDistance", minDistance, {.unit = "m", .min = 0});
    f("maxDistance", maxDistance, {.unit = "m", .min = 0});
    f("initialPoolSize", initialPoolSize, {.min = 0, .max = 256});
    f("ClickSound", ClickSound);
    f("FemaleScreamSound", FemaleScreamSound);
    f.Method("PlayClickSound", &SoundManagerZorv::PlayClickSound);
    f.Method("PlayFemaleHit", &SoundManagerZorv::PlayFemaleHit);
}

void SoundManagerZorv::OnCreate() {
    // A duplicate leaves before building a pool or touching the registered instance.
    if (instance_ && instance_.Get() != this) {
        world().Destroy(object());
        return;
    }
    instance_.Reset(this);
    // Persistence is applied to the root of the hierarchy, so whatever else shares that root
    // outlives scene loads as well.
    world().MakePersistent(object().root());
    VolumePrefs::Apply(world());
    for (int i = 0; i < initialPoolSize; ++i)
        sourcePool_.emplace_back(&CreateSource());
}

void SoundManagerZorv::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

eng::AudioSource& SoundManagerZorv::CreateSource() {
    eng::Object& pooled = world().CreateObject(kPooledName, &object());
    auto& source = pooled.Add<eng::AudioSource>();
    // The bus is set only at creation, so a later change of sfxMixerGroup reaches new sources but
    // not pooled ones.
    source.bus = sfxMixerGroup;
    source.playOnEnable = false;
    source.dopplerLevel = 0;
    return source;
}

eng::AudioSource& SoundManagerZorv::GetSource(eng::Vec3 position) {
    eng::AudioSource* source = nullptr;
    // Dead entries are discarded until a live source turns up. If none does, the pool grows: with
    // 10 sources and 12 overlapping sounds, two are created, and all 12 are kept once returned.
    while (!source && !sourcePool_.empty()) {
        source = sourcePool_.front().Get();  // Empty when its loop's target took it down with it.
        sourcePool_.pop_front();
    }
    if (!source) source = &CreateSource();
    source->transform().SetPosition(position);
    source->object().SetParent(&object(), true);
    return *source;
}

void SoundManagerZorv::ReturnSource(eng::AudioSource* source) {
    if (!source) return;
    source->Stop();
    source->clip = nullptr;
    // PrepareSource does not reset this flag, so a source returned still looping would make the
    // next one-shot repeat.
    source->loop = false;
    // Takes a finished loop off its target, so that destroying the target later does not destroy
    // an idle source.
    source->object().SetParent(&object(), true);
    sourcePool_.emplace_back(source);
}

eng::AudioSource* SoundManagerZorv::PrepareSource(Sound* sound, eng::Vec3 position, bool is3D) {
    if (!sound) return nullptr;
    eng::SoundClip* clip = sound->GetRandomClip(world().random("audio"));
    // The clip is chosen before a source is taken; otherwise a sound without clips would draw a
    // source from the pool that nobody returns.
    if (!clip) return nullptr;
    eng::AudioSource& source = GetSource(position);
    source.clip = clip;
    source.spatial = is3D;
    source.minDistance = minDistance;
    source.maxDistance = maxDistance;
    sound->SetupAudioSource(source, world().random("audio"));
    return &source;
}

void SoundManagerZorv::PlaySound(Sound* sound, eng::Vec3 position, bool is3D) {
    eng::AudioSource* source = PrepareSource(sound, position, is3D);
    if (!source) return;
    source->Play();
    // Game time and the clip's own length: a pitched play still holds its source for the unpitched length.
    StartRoutine(ReturnAfter(eng::Ref<eng::AudioSource>(source), source->clip->length()));
}

LoopingSoundHandle SoundManagerZorv::PlayLoopSound(Sound* sound, eng::Transform* followTarget, bool is3D) {
    if (!followTarget) return {};
    eng::AudioSource* source = PrepareSource(sound, followTarget->position(), is3D);
    if (!source) return {};
    source->loop = true;
    // As a child of the target at local zero, the source follows it without any update code, but
    // is also destroyed with it.
    source->object().SetParent(&followTarget->object(), false);
    source->transform().SetLocalPosition(eng::Vec3(0));
    source->Play();
    return LoopingSoundHandle{eng::Ref<eng::AudioSource>(source)};
}

void SoundManagerZorv::StopLoopSound(LoopingSoundHandle& handle) {
    if (!handle.source) return;
    ReturnSource(handle.source.Get());
    // Emptying the handle makes a second stop do nothing, where returning the source twice would
    // let two sounds share it.
    handle.source.Reset();
}

void SoundManagerZorv::PlayClickSound() {
    PlaySound(ClickSound, transform().position(), false);
}

void SoundManagerZorv::PlayFemaleHit() {
    PlaySound(FemaleScreamSound, transform().position(), false);
}

eng::Routine SoundManagerZorv::ReturnAfter(eng::Ref<eng::AudioSource> source, double seconds) {
    co_await eng::Seconds(seconds);
    // If the source was destroyed during the wait, Get gives null and ReturnSource ignores it.
    ReturnSource(source.Get());
}

}  // namespace OpenWorldZorv
