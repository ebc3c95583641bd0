#include "engine/ui/FontCache.h"

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/platform/Log.h"

namespace hl {
namespace {
struct Fonts {
    std::map<std::tuple<int, int, int>, TTF_Font*> open;
    bool isInitialised = false;
    bool isBroken[2] = {false, false};
};
Fonts& F() {
    static Fonts f;
    return f;
}
}  // namespace

const char* FontCache::PathOf(FontStyle style) {
    return style == FontStyle::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                    : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TTF_Font* FontCache::Get(FontStyle style, int pixelSize, int outline) {
    Fonts& f = F();
    int s = style == FontStyle::Bold ? 1 : 0;
    if (f.isBroken[s] || pixelSize <= 0) return nullptr;
    if (!f.isInitialised) {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            Log::Error(std::string("ui: cannot start the font renderer: ") + TTF_GetError());
            f.isBroken[0] = f.isBroken[1] = true;
            return nullptr;
        }
        f.isInitialised = true;
    }
    auto key = std::make_tuple(s, pixelSize, outline);
    if (auto it = f.open.find(key); it != f.open.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(PathOf(style), pixelSize);
    if (!font) {
        Log::Error(std::string("ui: cannot open font ") + PathOf(style) + ": " + TTF_GetError());
        f.isBroken[s] = true;
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    f.open[key] = font;
    return font;
}

void FontCache::Clear() {
    for (auto& [key, font] : F().open) TTF_CloseFont(font);
    F().open.clear();
}

}  // namespace hl
