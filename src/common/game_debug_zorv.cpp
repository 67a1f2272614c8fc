/*
 * Writes ready text to the engine log at three levels, testing the switch itself because plain
 * text can bypass the formatting templates.
 */
#include "common/game_debug_zorv.h"

#include "engine/platform/log.h"

void GameDebugZorv::Log(std::string_view str) {
    if (isEnabled) eng::log::Write(eng::log::Level::Info, str);
}

void GameDebugZorv::LogWarning(std::string_view str) {
    if (isEnabled) eng::log::Write(eng::log::Level::Warning, str);
}

void GameDebugZorv::LogError(std::string_view str) {
    if (isEnabled) eng::log::Write(eng::log::Level::Error, str);
}
