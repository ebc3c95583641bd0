#pragma once
// The functions of SDL_ttf the text code uses, bound when the font renderer first starts (see
// LazyLibrary): runs that never lay out text, such as headless rounds, never load it, FreeType
// and HarfBuzz. Every font comes from FontCache, which starts the renderer first, so code that
// holds a font may use Ttf() freely.
#include <SDL_ttf.h>

namespace hl {

struct FontLibrary {
    decltype(&::TTF_WasInit) WasInit = nullptr;
    decltype(&::TTF_Init) Init = nullptr;
    decltype(&::TTF_Quit) Quit = nullptr;
    decltype(&::TTF_OpenFont) OpenFont = nullptr;
    decltype(&::TTF_CloseFont) CloseFont = nullptr;
    decltype(&::TTF_SetFontOutline) SetFontOutline = nullptr;
    decltype(&::TTF_SizeUTF8) SizeUTF8 = nullptr;
    decltype(&::TTF_FontHeight) FontHeight = nullptr;
    decltype(&::TTF_FontLineSkip) FontLineSkip = nullptr;
    decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;

    // Loads SDL_ttf the first time; null when it or one of these functions is missing.
    static const FontLibrary* Get();
};

inline const FontLibrary& Ttf() {
    return *FontLibrary::Get();
}

}  // namespace hl
