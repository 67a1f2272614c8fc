/*
 * Registers the button component by name; its behaviour is inline in the header.
 */
#include "city/sample/ui_button.h"

#include "engine/scene/registry.h"

namespace Trov::UrbanSystem::Internal {
namespace {
eng::ComponentRegistration<UIButton> registration("UIButton");
}
}  // namespace Trov::UrbanSystem::Internal
