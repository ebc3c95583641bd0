/*
 * Binds the SDL_ttf functions into one table on the first call to Get and returns the same result
 * from then on, including a null for failure.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/platform/LazyLibrary.h"

namespace hl {

const FontLibrary* FontLibrary::Get() {
    static const FontLibrary* bound = []() -> const FontLibrary* {
        // The library and the table are static, so the returned pointer and its function pointers
        // outlive this initialiser.
        static LazyLibrary library(HIVELARK_TTF_LIBRARY);
        static FontLibrary t;
        // The chain stops at the first function that fails to bind; a partly filled table is not
        // handed out.
        const bool isComplete = library.Bind(t.WasInit, "TTF_WasInit") &&
                                library.Bind(t.Init, "TTF_Init") &&
                                library.Bind(t.Quit, "TTF_Quit") &&
                                library.Bind(t.OpenFont, "TTF_OpenFont") &&
                                library.Bind(t.CloseFont, "TTF_CloseFont") &&
                                library.Bind(t.SetFontOutline, "TTF_SetFontOutline") &&
                                library.Bind(t.SizeUTF8, "TTF_SizeUTF8") &&
                                library.Bind(t.FontHeight, "TTF_FontHeight") &&
                                library.Bind(t.FontLineSkip, "TTF_FontLineSkip") &&
                                library.Bind(t.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
        return isComplete ? &t : nullptr;
    }();
    return bound;
}

}  // namespace hl
