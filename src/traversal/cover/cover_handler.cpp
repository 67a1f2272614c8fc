/*
 * Switches a character in and out of cover and shapes the capsule to match. GoToCover and
 * GoOutOfCover set the flag and the animator's mode; while the flag is set, each update blends the
 * capsule by the animator's "CoverType". The blend starts from the size recorded in OnStart, so
 * code that changes the capsule before then changes the base too.
 */
#include "traversal/cover/cover_handler.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/physics/character_capsule.h"
#include "engine/scene/registry.h"

namespace QM_CoverSystem {
namespace {
eng::ComponentRegistration<CoverHandler> registration("CoverHandler");

/// Fraction of the cover state's length over which the animator fades into it.
constexpr float kCoverFade = 0.2f;
}  // namespace

void CoverHandler::Describe(eng::Fields& f) {
    f("colliderHeightInCover", colliderHeightInCover, {.unit = "m", .min = 0});
    f("colliderCenterInCover", colliderCenterInCover, {.unit = "m"});
    // Read-out.
    f("InCover", InCover);
}

void CoverHandler::OnCreate() {
    characterController.Reset(Get<eng::CharacterCapsule>());
    animator.Reset(Get<eng::Animator>());
}

void CoverHandler::OnStart() {
    if (const eng::CharacterCapsule* capsule = characterController.Get()) {
        controllerOriginalHeight = capsule->height;
        controllerOriginalCenter = capsule->center;
    }
}

void CoverHandler::OnUpdate() {
    if (InCover) AdjustControllerForCover();
}

// Blends from the recorded shape and not the current one, so repeated calls do not add up. With an
// own height of 1.8 m, a cover height of 1.2 m and t = 0.5, the capsule is 1.5 m tall.
void CoverHandler::AdjustControllerForCover() {
    eng::CharacterCapsule* capsule = characterController.Get();
    if (!capsule) return;
    const eng::Animator* a = animator.Get();
    // Without an animator or the parameter, t is 0 and the capsule keeps its recorded shape.
    const float t = a && a->HasParameter("CoverType") ? std::clamp(a->GetFloat("CoverType"), 0.0f, 1.0f) : 0.0f;
    capsule->height = controllerOriginalHeight + (colliderHeightInCover - controllerOriginalHeight) * t;
    capsule->center = controllerOriginalCenter + (colliderCenterInCover - controllerOriginalCenter) * t;
}

void CoverHandler::ResetControllerAdjustments() {
    eng::CharacterCapsule* capsule = characterController.Get();
    if (!capsule) return;
    capsule->height = controllerOriginalHeight;
    capsule->center = controllerOriginalCenter;
}

void CoverHandler::GoToCover() {
    InCover = true;
    if (eng::Animator* a = animator.Get()) {
        a->SetBool("CoverMode", true);
        a->CrossFade(kLocomotionToCover, kCoverFade);
    }
}

// May be called when already out of cover: the flag and the mode then keep their values. The zero
// move is skipped for a disabled capsule.
void CoverHandler::GoOutOfCover() {
    InCover = false;
    if (eng::CharacterCapsule* capsule = characterController.Get(); capsule && capsule->enabled())
        capsule->Move(eng::Vec3(0));
    if (eng::Animator* a = animator.Get()) a->SetBool("CoverMode", false);
}

}  // namespace QM_CoverSystem
