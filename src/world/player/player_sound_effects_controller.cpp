/*
 * Turns rope events of the grappling hook and the swing into sounds. Subscriptions are made at
 * start and taken back at destruction, and each handler plays one randomly chosen clip from its
 * own list. Either controller may be unset, in which case its events are simply not heard.
 */
#include "world/player/player_sound_effects_controller.h"

#include "core/animation/foot_step_effects.h"
#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "traversal/grappling/grappling_hook_controller.h"
#include "traversal/swing/swing_controller.h"

namespace {
eng::ComponentRegistration<PlayerSoundEffectsController> registration("PlayerSoundEffectsController");
}

void PlayerSoundEffectsController::Describe(eng::Fields& f) {
    f("effectSource", effectSource);
    f("GrapplingHookClip", GrapplingHookClip);
    f("SwingRopeExitClips", SwingRopeExitClips);
    f("grapplingHookController", grapplingHookController);
    f("swingController", swingController);
}

void PlayerSoundEffectsController::OnStart() {
    if (QM_GrapplingSystem::GrapplingHookController* hook = grapplingHookController.Get())
        hook->RopeReleased.Add(this, &PlayerSoundEffectsController::OnHookRopeRelease);
    if (QM_SwingSystem::SwingController* swing = swingController.Get()) {
        // The swing's release shares the hook's handler, so both draw from GrapplingHookClip; the
        // end of a swing has its own list.
        swing->RopeReleased.Add(this, &PlayerSoundEffectsController::OnHookRopeRelease);
        swing->ExitedFromSwing.Add(this, &PlayerSoundEffectsController::SwingRopeExit);
    }
}

// The events hold this object as their receiver, so it has to leave them before it goes. The
// references are checked again because a controller may be gone by now.
void PlayerSoundEffectsController::OnDestroy() {
    if (QM_GrapplingSystem::GrapplingHookController* hook = grapplingHookController.Get())
        hook->RopeReleased.RemoveAll(this);
    if (QM_SwingSystem::SwingController* swing = swingController.Get()) {
        swing->RopeReleased.RemoveAll(this);
        swing->ExitedFromSwing.RemoveAll(this);
    }
}

void PlayerSoundEffectsController::OnHookRopeRelease() {
    PlayOne(GrapplingHookClip);
}

void PlayerSoundEffectsController::SwingRopeExit() {
    PlayOne(SwingRopeExitClips);
}

void PlayerSoundEffectsController::PlayOne(const std::vector<eng::SoundClip*>& clips) {
    QM_ThirdPerson::FootStepEffects* source = effectSource.Get();
    // An empty list has no element to index, so this test must come before the draw.
    if (!source || clips.empty()) return;
    source->PlaySfx(clips[size_t(world().random("audio").Range(0, int(clips.size())))], 1);
}
