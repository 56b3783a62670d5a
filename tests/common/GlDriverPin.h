#pragma once

#include <dlfcn.h>
#include <link.h>

#include <cstring>

// Keeps the loaded Mesa DRI driver in memory until the process ends. Xlib
// unloads it when the display closes, before LeakSanitizer runs; the blocks
// the driver keeps then look leaked from an unknown module, which no
// suppression by library name can match. Idempotent; call after a GL context exists.
inline void pinGlDriver()
{
    dl_iterate_phdr(
        [](dl_phdr_info *pInfo, size_t, void *) {
            if (pInfo->dlpi_name && std::strstr(pInfo->dlpi_name, "/dri/"))
                dlopen(pInfo->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
