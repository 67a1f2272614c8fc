/*
 * Keeps the shared libraries loaded so far in memory until the process ends, in address sanitizer
 * builds; elsewhere it does nothing.
 */
#include "engine/platform/driver_allocations.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace eng::platform {

void KeepLoadedLibraries() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // RTLD_NOLOAD brings in nothing new, and RTLD_NODELETE outlasts later dlclose calls.
            if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace eng::platform
