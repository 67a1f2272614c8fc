#pragma once
// SDL's scancodes and mouse buttons as engine keys. Scancodes name places on the keyboard, so W stays where the
// player's fingers expect it whatever the layout.

#include "engine/input/keys.h"

namespace eng::platform {

Key KeyFromScancode(int scancode);
Key KeyFromMouseButton(int button);

}  // namespace eng::platform
