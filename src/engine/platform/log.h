#pragma once
// The engine's log: one line a message to standard error (and to any sink added), with its level.

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace eng::log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view message);

template <class... A>
void Info(fmt::format_string<A...> format, A&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void Warning(fmt::format_string<A...> format, A&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void Error(fmt::format_string<A...> format, A&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<A>(args)...));
}

/// Adds a receiver of every line; the returned id removes it.
int AddSink(std::function<void(Level, std::string_view)> sink);
void RemoveSink(int id);
/// Lines below this level are not written to standard error (sinks still get them).
void SetConsoleLevel(Level level);
/// Counts of lines written since start, by level; tests read them.
int Count(Level level);

}  // namespace eng::log
