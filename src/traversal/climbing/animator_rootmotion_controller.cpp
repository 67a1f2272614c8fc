/*
 * Registers the AnimatorRootmotionController component under that name during static
 * initialisation; nothing else runs here.
 */
#include "traversal/climbing/animator_rootmotion_controller.h"

#include "engine/scene/registry.h"

namespace QM_ParkourSystem {
namespace {
eng::ComponentRegistration<AnimatorRootmotionController> registration("AnimatorRootmotionController");
}
}  // namespace QM_ParkourSystem
