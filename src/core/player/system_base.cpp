/*
 * Exposes a system's fields by name and gives the default way to apply root motion to the object's
 * transform.
 */
#include "core/player/system_base.h"

#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/scene/transform.h"

namespace QM_Core {

void SystemBase::Describe(eng::Fields& f) {
    f("Priority", priority_);
    f("IsInFocus", IsInFocus);
    f("OnStateEntered", OnStateEntered);
    f("OnStateExited", OnStateExited);
}

void SystemBase::HandleOnAnimatorMove(eng::Animator& animator) {
    eng::Vec3 delta = animator.deltaPosition();
    if (eng::Dot(delta, delta) >= kMinRootMotionSqr) transform().SetPosition(transform().position() + delta);
    // Multiplied on the right, so the turn is taken about the object's own axes.
    transform().SetRotation(transform().rotation() * animator.deltaRotation());
}

}  // namespace QM_Core
