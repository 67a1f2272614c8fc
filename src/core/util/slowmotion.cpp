#include "core/util/slowmotion.h"

#include "common/game_debug_zorv.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<Slowmotion> registration("Slowmotion");
}

void Slowmotion::Describe(eng::Fields& f) {
    f("speed", speed, {.min = 0});
}

void Slowmotion::OnUpdate() {
    const eng::Input& input = world().input();
    // There is no editor to pause here; the break shows in the log where one would have stopped.
    if (input.GetKeyDown(eng::Key::Alpha3))
        GameDebugZorv::Log("[Slowmotion] break at frame {}", world().time().frameCount);
    if (input.GetKeyDown(eng::Key::Alpha1)) world().time().timeScale = 1;
    if (input.GetKeyDown(eng::Key::Alpha2)) world().time().timeScale = speed;
    if (input.GetKeyDown(eng::Key::P)) world().LoadScene(world().sceneName());
}

}  // namespace QM_ThirdPerson
