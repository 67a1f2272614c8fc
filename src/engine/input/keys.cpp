/*
 * Turns a key's written name into a Key, trying the short spellings before the enum names.
 */
#include "engine/input/keys.h"

namespace eng {

Key KeyFromName(std::string_view name) {
    if (name.empty()) return Key::None;
    // "3" becomes Alpha0 + 3, which is Alpha3.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return Key(int(Key::Alpha0) + (name[0] - '0'));
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return Key(int(Key::A) + (name[0] - 'a'));
    if (name == "left") return Key::Mouse0;
    if (name == "right") return Key::Mouse1;
    if (name == "middle") return Key::Mouse2;
    Key key = Key::None;
    // "Count" is in the name list but is no key.
    if (ParseEnum(name, key) && key != Key::Count) return key;
    return Key::None;
}

}  // namespace eng
