/*
 * Makes a camera's off-screen texture on first use, and again once the renderer generation has
 * moved on.
 */
#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"

namespace hl {

// Sizes below 1 become 1, as SDL refuses a texture without width or height.
RenderTexture::RenderTexture(int width, int height)
    : _width(std::max(1, width)), _height(std::max(1, height)) {}

RenderTexture::~RenderTexture() {
    Release();
}

SDL_Texture* RenderTexture::NativeTarget() {
    SDL_Renderer* r = RenderContext::renderer();
    if (!r) return nullptr;
    if (_native && _nativeGeneration == RenderContext::generation()) return _native;
    _native =
        SDL_CreateTexture(r, Texture::storageFormat, SDL_TEXTUREACCESS_TARGET, _width, _height);
    // Recorded even on failure; the null handle alone makes the next call try again.
    _nativeGeneration = RenderContext::generation();
    if (!_native)
        Log::Error("Could not create a " + std::to_string(_width) + "x" + std::to_string(_height) +
                   " render target: " + SDL_GetError());
    else
        SDL_SetTextureBlendMode(_native, SDL_BLENDMODE_BLEND);
    return _native;
}

void RenderTexture::Release() {
    // A handle from an earlier generation is only forgotten, because destroying a renderer already
    // frees its textures.
    if (_native && _nativeGeneration == RenderContext::generation()) SDL_DestroyTexture(_native);
    _native = nullptr;
}

}  // namespace hl
