#pragma once
// The game's log wrapper: most gameplay lines go through it, so that one switch silences them all.

#include <fmt/core.h>

#include <string_view>

class GameDebugZorv {
public:
    /// While false, every call is dropped. On from start.
    static inline bool isEnabled = true;

    static void Log(std::string_view str);
    static void LogWarning(std::string_view str);
    static void LogError(std::string_view str);

    template <class... A>
    static void Log(fmt::format_string<A...> format, A&&... args) {
        if (isEnabled) Log(std::string_view(fmt::format(format, std::forward<A>(args)...)));
    }
    template <class... A>
    static void LogWarning(fmt::format_string<A...> format, A&&... args) {
        if (isEnabled) LogWarning(std::string_view(fmt::format(format, std::forward<A>(args)...)));
    }
    template <class... A>
    static void LogError(fmt::format_string<A...> format, A&&... args) {
        if (isEnabled) LogError(std::string_view(fmt::format(format, std::forward<A>(args)...)));
    }
};
