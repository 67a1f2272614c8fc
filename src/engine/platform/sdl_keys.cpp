/*
 * Translates SDL scancodes and mouse button numbers into engine keys, by offset where both sides
 * run in sequence and by switch elsewhere. Whatever has no counterpart becomes Key::None.
 */
#include "engine/platform/sdl_keys.h"

#include <SDL2/SDL.h>

namespace eng::platform {

Key KeyFromScancode(int scancode) {
    // Needs Key::A to Key::Z to be consecutive, as SDL's letters are: D lies 3 after A in SDL, so
    // it becomes Key::A + 3. The digit and function key ranges below rely on the same.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return Key(int(Key::A) + scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return Key(int(Key::Alpha1) + scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return Key(int(Key::F1) + scancode - SDL_SCANCODE_F1);
    switch (scancode) {
        // SDL places 0 after 9, outside the 1 to 9 run above, so it needs its own case.
        case SDL_SCANCODE_0:
            return Key::Alpha0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_CAPSLOCK:
            return Key::CapsLock;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        default:
            return Key::None;
    }
}

// Spelled out because the orders differ: SDL numbers left, middle, right as 1, 2, 3, while Mouse1
// here is right and Mouse2 is middle.
Key KeyFromMouseButton(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return Key::Mouse0;
        case SDL_BUTTON_RIGHT:
            return Key::Mouse1;
        case SDL_BUTTON_MIDDLE:
            return Key::Mouse2;
        default:
            return Key::None;
    }
}

}  // namespace eng::platform
