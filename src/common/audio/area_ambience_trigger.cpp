/*
 * Passes its clip and volume to the music manager when a collider tagged Player enters, and leaves
 * the fading to that manager.
 */
#include "common/audio/area_ambience_trigger.h"

#include "common/audio/game_bg_music_manager_zorv.h"
#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<AreaAmbienceTrigger> registration("AreaAmbienceTrigger");
}

void AreaAmbienceTrigger::Describe(eng::Fields& f) {
    f("areaAmbienceClip", areaAmbienceClip);
    f("targetVolume", targetVolume, {.min = 0});
}

void AreaAmbienceTrigger::OnTriggerEnter(eng::Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    auto* music = GameBGMusicManagerZorv::Instance();
    if (!music) {
        eng::log::Warning("[AreaAmbience] {}: no music manager in the scene", name());
        return;
    }
    // Leaving the area has no handler here, so the clip stays until another ChangeAmbience call
    // replaces it.
    music->ChangeAmbience(areaAmbienceClip, targetVolume);
}

}  // namespace OpenWorldZorv
