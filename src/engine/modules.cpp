#include "engine/modules.h"

#include <algorithm>
#include <memory>

#include "engine/animation/animation_module.h"
#include "engine/audio/audio.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_module.h"

namespace eng {

void AddEngineModules(World& world, const ModuleOptions& options) {
    // One line a module, in the order their frame steps run.
    world.AddModule(std::make_unique<Physics>());  // Before drawing, bodies are placed between steps.
    world.AddModule(std::make_unique<Tweens>(world));
    world.AddModule(std::make_unique<Navigation>());  // Agents move in the animation phase, before root motion.
    world.AddModule(std::make_unique<AnimationModule>());
    auto& audio = world.AddModule(std::make_unique<Audio>(
        AudioOptions{.device = options.window ? AudioOptions::Device::Default : AudioOptions::Device::None}));
    audio.SetListenerLookup([](World& w) { return Camera::Main(w) ? &Camera::Main(w)->transform() : nullptr; });
    world.AddModule(std::make_unique<UiModule>(Vec2(float(options.width), float(options.height))));
    world.AddModule(std::make_unique<TouchControls>());
    world.AddModule(std::make_unique<Renderer>(
        RendererOptions{options.window, {options.width, options.height}, RenderTier(std::clamp(options.tier, 0, 2))}));
}

}  // namespace eng
