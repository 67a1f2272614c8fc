/*
 * Registers handlers under the names that animation events call, and finds what they need through
 * the object passed in. Camera looks and slow motion outlast the call that sets them, so both
 * start a routine on the character's animation graph that watches for the clip to be replaced. The
 * reset handlers send no word to those routines: a routine compares the current value with the one
 * it was started for, and ends once they differ.
 */
#include "melee/effects/animation_event_examples.h"

#include <algorithm>

#include "common/ports/grenade_thrower.h"
#include "common/ports/port.h"
#include "common/ports/web_line.h"
#include "core/animation/anim_graph.h"
#include "core/animation/type_cache.h"
#include "core/camera/camera_controller.h"
#include "core/player/player_controller.h"
#include "core/util/qm_audio_util.h"
#include "engine/animation/animator.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/physics/box_collider.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/combat_core/fighter_core.h"
#include "melee/melee_fighter/melee_fighter.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<AnimationEventExamples> registration("AnimationEventExamples");
QM_Core::EventTargetRegistration<AnimationEventExamples> events(
    "AnimationEventExamples", "QM_CombatSystem.AnimationEventExamples",
    {{"ChangeCamera", QM_Core::EventMethod(&AnimationEventExamples::ChangeCamera)},
     {"ResetCamera", QM_Core::EventMethod(&AnimationEventExamples::ResetCamera)},
     {"PlayInSlowMotion", QM_Core::EventMethod(&AnimationEventExamples::PlayInSlowMotion)},
     {"ResetSlowMotion", QM_Core::EventMethod(&AnimationEventExamples::ResetSlowMotion)},
     {"PlayEffect", QM_Core::EventMethod(&AnimationEventExamples::PlayEffect)},
     {"PlaySfx", QM_Core::EventMethod(&AnimationEventExamples::PlaySfx)},
     {"ThrowWeb", QM_Core::EventMethod(&AnimationEventExamples::ThrowWeb)},
     {"SpawnGrenade", QM_Core::EventMethod(&AnimationEventExamples::SpawnGrenade)}});

// Goes from the character through its PlayerController to the camera object. A gap anywhere on
// that path gives null, on which the camera handlers do nothing, so a character without a
// PlayerController never moves the camera.
QM_ThirdPerson::CameraController* OrbitCameraOf(eng::Object& obj) {
    const QM_Core::PlayerController* hub = obj.Get<QM_Core::PlayerController>();
    eng::Object* camera = hub ? hub->cameraObject.Get() : nullptr;
    return camera ? camera->Get<QM_ThirdPerson::CameraController>() : nullptr;
}

/// A clip cut short runs none of its later events, its reset among them: while the clip that slowed the game
/// plays on, nothing is done; once another clip has taken its place, or none plays, the time scale comes back.
eng::Routine GiveBackTimeScaleWhenCut(eng::Ref<QM_Core::AnimGraph> graph, const QM_Core::AnimGraphClipInfo* clip,
                                      float slowScale) {
    while (true) {
        co_await eng::NextFrame();
        QM_Core::AnimGraph* g = graph.Get();
        // The graph is looked up again after each wait, because the character may have been
        // removed in the meantime.
        if (!g) co_return;
        eng::Time& time = g->world().time();
        // Another value means that a reset or a different slowdown has taken over, and that one
        // stands. With slowScale 0.3, ResetSlowMotion puts the scale at 1, and the routine ends
        // here without touching it.
        if (time.timeScale != slowScale) co_return;
        if (g->currentClipInfo() != clip) {
            time.timeScale = 1;
            co_return;
        }
    }
}
/// The same for a camera look: once the clip that asked for it is cut, the state's own settings come back, unless
/// something else has chosen the camera's settings meanwhile.
eng::Routine GiveBackCameraWhenCut(eng::Ref<QM_Core::AnimGraph> graph, const QM_Core::AnimGraphClipInfo* clip,
                                   eng::Ref<QM_ThirdPerson::CameraController> camera,
                                   QM_ThirdPerson::CameraSettings* look) {
    while (true) {
        co_await eng::NextFrame();
        QM_Core::AnimGraph* g = graph.Get();
        QM_ThirdPerson::CameraController* c = camera.Get();
        // Only the look this routine was started for may be cleared. Once customSettings points
        // elsewhere, the routine ends and leaves the newer choice in place.
        if (!g || !c || c->customSettings != look) co_return;
        if (g->currentClipInfo() != clip) {
            c->SetCustomCameraState(nullptr);
            co_return;
        }
    }
}
}  // namespace

void AnimationEventExamples::Describe(eng::Fields& f) {
    f("WebMat", WebMat);
}

void AnimationEventExamples::ChangeCamera(eng::Object& obj, QM_ThirdPerson::CameraSettings* cameraSettings) {
    QM_ThirdPerson::CameraController* camera = OrbitCameraOf(obj);
    if (!camera) return;
    camera->SetCustomCameraState(cameraSettings);
    QM_Core::AnimGraph* graph = obj.Get<QM_Core::AnimGraph>();
    // A null look needs no watcher, as there is nothing to give back. Without a graph or a current
    // clip there is no clip whose end could be noticed, so the look stays until something else
    // changes it.
    if (cameraSettings && graph && graph->currentClipInfo())
        graph->StartRoutine(GiveBackCameraWhenCut(eng::Ref<QM_Core::AnimGraph>(graph), graph->currentClipInfo(),
                                                  eng::Ref<QM_ThirdPerson::CameraController>(camera), cameraSettings));
}

void AnimationEventExamples::ResetCamera(eng::Object& obj) {
    if (QM_ThirdPerson::CameraController* camera = OrbitCameraOf(obj)) camera->SetCustomCameraState(nullptr);
}

void AnimationEventExamples::PlayInSlowMotion(eng::Object& obj, float slowMotionTime, bool onlyForLastEnemy) {
    const QM_CombatCore::FighterCore* fighter = obj.Get<QM_CombatCore::FighterCore>();
    // With onlyForLastEnemy exactly one entry in TargetsInRange passes. None, two or more, or an
    // object without a FighterCore leave the time scale as it was.
    if (onlyForLastEnemy && !(fighter && fighter->TargetsInRange.size() == 1)) return;
    // The scale belongs to the world's clock and not to the character, so it reaches whatever else
    // runs on that clock.
    obj.world().time().timeScale = slowMotionTime;
    QM_Core::AnimGraph* graph = obj.Get<QM_Core::AnimGraph>();
    if (graph && graph->currentClipInfo())
        graph->StartRoutine(
            GiveBackTimeScaleWhenCut(eng::Ref<QM_Core::AnimGraph>(graph), graph->currentClipInfo(), slowMotionTime));
}

void AnimationEventExamples::ResetSlowMotion(eng::Object& obj) {
    // Sets normal speed outright instead of going back to an earlier scale, so one reset ends the
    // slowdown whatever had set it.
    obj.world().time().timeScale = 1;
}

void AnimationEventExamples::PlayEffect(eng::Object& obj, std::string hitEffect, eng::Bone handBone) {
    const MeleeFighter* melee = obj.Get<MeleeFighter>();
    const eng::Animator* animator = melee ? melee->object().Get<eng::Animator>() : nullptr;
    const eng::Transform* bone = animator ? animator->GetBone(handBone) : nullptr;
    auto* content = eng::ContentLibrary::Of(obj.world());
    // The bone is reached through the MeleeFighter, so a character that has an Animator but no
    // MeleeFighter gets no effect either.
    if (hitEffect.empty() || !bone || !content) return;
    // The effect takes the bone's position at this moment, unrotated; nothing here ties it to the
    // bone afterwards.
    if (eng::Object* effect = content->Instantiate(hitEffect, bone->position(), eng::Identity()))
        obj.world().Destroy(*effect, kEffectLifetime);
}

void AnimationEventExamples::PlaySfx(eng::Object& obj, eng::SoundClip* audioClip) {
    QM_Util::QMAudioUtil::PlaySfxNew(obj.world(), audioClip);
}

void AnimationEventExamples::ThrowWeb(eng::Object& obj) {
    // The web line comes from a static port, whereas SpawnGrenade asks the character itself for
    // its thrower. Where the lookup finds nothing, the event passes without effect.
    if (IWebLine* web = Port<IWebLine>::Get()) web->ThrowWeb(obj);
}

void AnimationEventExamples::SpawnGrenade(eng::Object& obj) {
    if (IGrenadeThrower* thrower = obj.Get<IGrenadeThrower>()) thrower->ThrowGrenade();
}

eng::Routine AnimationEventExamples::FadeOutWeb(eng::Ref<eng::LineRenderer> render, eng::Ref<eng::Object> lineObj,
                                                float duration) {
    float elapsed = 0;
    while (true) {
        elapsed += world().time().deltaTime;
        // Falls from 1 to 0 over the duration: with duration 2 and elapsed 0.5 it is 1 - 0.25 =
        // 0.75. A duration of zero or less counts as finished, which avoids the division and
        // removes the line on the first pass.
        const float alpha = 1 - std::clamp(duration > 0 ? elapsed / duration : 1.0f, 0.0f, 1.0f);
        if (eng::LineRenderer* line = render.Get()) {
            line->startColor = eng::Color{1, 1, 1, alpha};
            line->endColor = eng::Color{1, 1, 1, alpha};
        }
        // Tested after the colours are written, so the line has reached alpha 0 before its object
        // is removed.
        if (elapsed >= duration) break;
        co_await eng::NextFrame();
    }
    if (eng::Object* o = lineObj.Get()) world().Destroy(*o);
}

}  // namespace QM_CombatSystem
