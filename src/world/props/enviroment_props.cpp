/*
 * Carries the shared course of a walk-in pickup, from trigger to disappearance. OnTriggerEnter
 * looks for a PlayerController at or above the collider, and OnPlayerTrigger then calls the
 * derived class's PerformPropsAction followed by Vanish. Derived classes supply the reward and add
 * their fields to Describe.
 */
#include "world/props/enviroment_props.h"

#include "common/audio/sound.h"
#include "common/audio/sound_manager_zorv.h"
#include "common/game_debug_zorv.h"
#include "core/player/player_controller.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace OpenWorldZorv {

void EnviromentProps::Describe(eng::Fields& f) {
    f("isRewarded", isRewarded);
    f("CollectedSound", CollectedSound);
    f("CollectedParticle", CollectedParticle);
    f("ParticleSpawnoffset", ParticleSpawnoffset, {.unit = "m"});
}

void EnviromentProps::OnTriggerEnter(eng::Collider& other) {
    GameDebugZorv::Log(other.object().name());
    auto* player = other.object().GetInParent<QM_Core::PlayerController>();
    // Other colliders are only logged and leave the prop in place.
    if (!player) return;
    OnPlayerTrigger(player->object());
    GameDebugZorv::Log("Player trigger.");
}

void EnviromentProps::OnPlayerTrigger(eng::Object& hero) {
    // The reward runs first, while the prop is still active.
    PerformPropsAction(hero);
    Vanish();
}

void EnviromentProps::Vanish() {
    const eng::Vec3 at = transform().position();
    if (!CollectedParticle.empty())
        if (eng::ContentLibrary* content = eng::ContentLibrary::Of(world()))
            if (eng::Object* puff = content->Instantiate(CollectedParticle, at + ParticleSpawnoffset, eng::Identity()))
                puff->SetActive(true);
    // The sound is optional: no manager or no CollectedSound means a silent exit.
    if (auto* sounds = SoundManagerZorv::Instance(); sounds && CollectedSound)
        sounds->PlaySound(CollectedSound, at, false);
    object().SetActive(false);
}

}  // namespace OpenWorldZorv
