/*
 * Forwards picture loading and saving to SDL_image functions looked up by name at run time. Each
 * public function asks Bound() for the shared table of pointers, which is filled on the first
 * call, and then either calls through it or returns its failure value. The two functions that can
 * be told to free their stream also do so when the table is unavailable.
 */
#include "engine/render/ImageLibrary.h"

#include <SDL_image.h>

#include "engine/platform/LazyLibrary.h"

namespace hl::image {
namespace {

// decltype only reads the types from the SDL_image header, so calls are checked against the real
// signatures without a link-time reference to the functions.
struct Functions {
    decltype(&::IMG_Load) load = nullptr;
    decltype(&::IMG_Load_RW) loadRW = nullptr;
    decltype(&::IMG_LoadSVG_RW) loadSvgRW = nullptr;
    decltype(&::IMG_LoadSizedSVG_RW) loadSizedSvgRW = nullptr;
    decltype(&::IMG_SavePNG) savePng = nullptr;
    decltype(&::IMG_SavePNG_RW) savePngRW = nullptr;
};

// Null when SDL_image or one of these functions is missing.
const Functions* Bound() {
    // The initialiser runs once, even when several threads arrive together, and its result is
    // kept: a failed binding is not tried again.
    static const Functions* bound = []() -> const Functions* {
        static LazyLibrary library(HIVELARK_IMAGE_LIBRARY);
        static Functions f;
        const bool isComplete = library.Bind(f.load, "IMG_Load") &&
                                library.Bind(f.loadRW, "IMG_Load_RW") &&
                                library.Bind(f.loadSvgRW, "IMG_LoadSVG_RW") &&
                                library.Bind(f.loadSizedSvgRW, "IMG_LoadSizedSVG_RW") &&
                                library.Bind(f.savePng, "IMG_SavePNG") &&
                                library.Bind(f.savePngRW, "IMG_SavePNG_RW");
        return isComplete ? &f : nullptr;
    }();
    // Set on each failing call, since SDL keeps errors per thread and a later error may have
    // replaced the text.
    if (!bound) SDL_SetError("the picture library (SDL_image) could not be loaded");
    return bound;
}

// SDL_image frees the stream on failure too when asked, so the fallback must do the same or the
// stream would leak.
void Close(SDL_RWops* rw, int isFreed) {
    if (rw && isFreed) SDL_RWclose(rw);
}

}  // namespace

SDL_Surface* Load(const char* file) {
    const Functions* f = Bound();
    return f ? f->load(file) : nullptr;
}

SDL_Surface* LoadRW(SDL_RWops* source, int isSourceFreed) {
    if (const Functions* f = Bound()) return f->loadRW(source, isSourceFreed);
    Close(source, isSourceFreed);
    return nullptr;
}

SDL_Surface* LoadSvgRW(SDL_RWops* source) {
    const Functions* f = Bound();
    return f ? f->loadSvgRW(source) : nullptr;
}

SDL_Surface* LoadSizedSvgRW(SDL_RWops* source, int width, int height) {
    const Functions* f = Bound();
    return f ? f->loadSizedSvgRW(source, width, height) : nullptr;
}

int SavePng(SDL_Surface* surface, const char* file) {
    const Functions* f = Bound();
    return f ? f->savePng(surface, file) : -1;
}

int SavePngRW(SDL_Surface* surface, SDL_RWops* destination, int isDestinationFreed) {
    if (const Functions* f = Bound()) return f->savePngRW(surface, destination, isDestinationFreed);
    Close(destination, isDestinationFreed);
    return -1;
}

}  // namespace hl::image
