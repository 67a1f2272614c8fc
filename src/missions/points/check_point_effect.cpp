/*
 * Shows a checkpoint as waiting or collected by switching its marker and two effect objects from
 * one flag.
 */
#include "missions/points/check_point_effect.h"

#include "engine/data/fields.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/ui/hud_navigation.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<CheckPointEffect> registration("CheckPointEffect");
}

void CheckPointEffect::Describe(eng::Fields& f) {
    f("idle", idle);
    f("done", done);
    f("inidcator", inidcator);
}

void CheckPointEffect::SetCollected(bool collected) {
    // The marker and the idle effect take the opposite of the flag, so they are never switched on
    // together with the done effect.
    if (inidcator) inidcator->SetEnabled(!collected);
    if (idle) idle->SetActive(!collected);
    if (done) done->SetActive(collected);
}

}  // namespace OpenWorldZorv
