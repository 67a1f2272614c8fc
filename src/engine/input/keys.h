/*
 * Numbers the keys without gaps from None, so a Key can index an array of Count entries. The name
 * list below follows the same order, and KeyFromName does arithmetic on the letter and digit runs.
 */
#pragma once
// Keyboard keys and mouse buttons by name ("W", "Space", "LeftShift", "Tab", "Mouse0").

#include <string_view>

#include "engine/data/enum_names.h"

namespace eng {

enum class Key : int {
    None,
    // A to Z must stay together and in order: KeyFromName adds the letter's offset to A.
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    // The same holds for the digits, counted from Alpha0.
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    CapsLock,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Mouse0,
    Mouse1,
    Mouse2,
    // Stays last, as it sizes the input arrays.
    Count
};

// Position alone ties a name to its key, so a key added to the enum needs its name at the same
// place here.
constexpr auto EnumNames(Key) {
    return NameList("None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                    "S", "T", "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5",
                    "Alpha6", "Alpha7", "Alpha8", "Alpha9", "Space", "Return", "Escape", "Tab", "Backspace", "CapsLock",
                    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "UpArrow",
                    "DownArrow", "LeftArrow", "RightArrow", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
                    "F11", "F12", "Mouse0", "Mouse1", "Mouse2", "Count");
}

/// "W", "Space", also "1" for Alpha1 and "left"/"right" for the mouse buttons; Key::None if unknown.
Key KeyFromName(std::string_view name);

}  // namespace eng
