/*
 * Loads a shared library on first use and looks up its symbols; the first outcome is remembered,
 * so a failed load is not tried again.
 */
#include "engine/platform/LazyLibrary.h"

#include <dlfcn.h>

#include "engine/platform/Log.h"

namespace hl {

bool LazyLibrary::Open() {
    if (_hasTried) return _handle != nullptr;
    _hasTried = true;
    // RTLD_NOW resolves undefined functions here, so a missing one fails this call, not a later
    // one.
    _handle = ::dlopen(_file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!_handle) {
        const char* why = ::dlerror();
        Log::Error("cannot load the library " + _file + ": " + (why ? why : "unknown error"));
    }
    return _handle != nullptr;
}

void* LazyLibrary::Find(const char* name) {
    if (!Open()) return nullptr;
    void* address = ::dlsym(_handle, name);
    if (!address) Log::Error("the library " + _file + " has no " + name);
    return address;
}

}  // namespace hl
