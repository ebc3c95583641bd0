/*
 * Keeps the process's one handle on SDL2 and hands out function addresses from it: Require() goes
 * through Open(), whose result is kept for good, so a failed opening is not tried again.
 */
#include "engine/platform/SdlLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "engine/platform/LazyLibrary.h"
#include "engine/platform/Log.h"

namespace hl::SdlLibrary {
namespace {

LazyLibrary& Library() {
    static LazyLibrary library(HIVELARK_SDL2_LIBRARY);
    return library;
}

}  // namespace

const char* File() {
    return HIVELARK_SDL2_LIBRARY;
}

bool Open() {
    // Forwarders may be called first from a worker thread: the library opens exactly once.
    static const bool isOpen = Library().Open();
    return isOpen;
}

bool IsLoaded() {
    // RTLD_NOLOAD gives a handle only if the library is already loaded, but that handle counts as
    // a use, so it is closed again to leave the count as it was.
    void* handle = ::dlopen(HIVELARK_SDL2_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
    if (handle) ::dlclose(handle);
    return handle != nullptr;
}

void* Require(const char* name) {
    void* address = Open() ? Library().Find(name) : nullptr;
    if (!address) {
        Log::Error(std::string("SDL2 is needed to call ") + name + " and cannot be used (" +
                   HIVELARK_SDL2_LIBRARY + "); the game stops here");
        // _Exit runs no atexit handlers or static destructors, so none of them can call SDL again
        // on the way out.
        std::_Exit(EXIT_FAILURE);
    }
    return address;
}

}  // namespace hl::SdlLibrary
