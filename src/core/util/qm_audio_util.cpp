#include "core/util/qm_audio_util.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"

namespace QM_Util {
namespace {

// Not kept across scene loads: the next call after a load makes a fresh one.
eng::Ref<eng::AudioSource> sharedSource;

eng::AudioSource& NewSource(eng::World& world) {
    return world.CreateObject(QMAudioUtil::kSourceName).Add<eng::AudioSource>();
}

}  // namespace

void QMAudioUtil::PlaySfx(eng::World& world, eng::SoundClip* clip, bool overridePlayingAudio) {
    if (!clip) return;
    // A source left by another world (tests run several in one process) is not this one's.
    if (!sharedSource || &sharedSource->world() != &world) sharedSource.Reset(&NewSource(world));
    eng::AudioSource& source = *sharedSource;
    if (source.isPlaying() && !overridePlayingAudio) return;
    source.clip = clip;
    source.Play();
}

void QMAudioUtil::PlaySfxNew(eng::World& world, eng::SoundClip* clip) {
    if (!clip) return;
    eng::AudioSource& source = NewSource(world);
    source.clip = clip;
    source.Play();
    world.Destroy(source.object(), float(clip->length() + 1.0));
}

}  // namespace QM_Util
