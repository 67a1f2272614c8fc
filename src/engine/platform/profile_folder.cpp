/*
 * Asks SDL for the per-user folder, copies the path into a string and frees SDL's own buffer.
 */
#include "engine/platform/profile_folder.h"

#include <SDL.h>

namespace eng {

std::string DefaultProfileFolder(std::string_view organisation, std::string_view program) {
    char* path = SDL_GetPrefPath(std::string(organisation).c_str(), std::string(program).c_str());
    if (!path) return {};
    std::string folder(path);
    SDL_free(path);
    return folder;
}

}  // namespace eng
