/*
 * Keeps a small list of open SDL_ttf fonts and looks them up by style, size and outline. Get
 * starts the renderer when needed, returns a match or opens the file, and closes the least
 * recently used font when the list is full. Failures are remembered per style, so a text drawn
 * each frame does not retry the file or repeat the error.
 */
#include "engine/ui/FontCache.h"


#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/Settings.h"
#include "engine/platform/Log.h"
#include "engine/ui/FontLibrary.h"

namespace hl {
namespace {
struct OpenFont {
    std::tuple<int, int, int> key;  // style, pixel size, outline
    TTF_Font* font;
    // Value of Fonts::uses at the last request, a counter rather than a time; the smallest is
    // closed first.
    long lastUse;
};
struct Fonts {
    std::vector<OpenFont> open;
    long uses = 0;
    bool isStarted = false;      // TTF_Init done here
    bool isBroken[2] = {false, false};
};
Fonts& F() {
    static Fonts f;
    return f;
}

// Without the library or a working renderer both styles are marked broken, since neither could be
// opened.
bool StartRenderer(Fonts& f) {
    if (f.isStarted) return true;
    if (!FontLibrary::Get()) {
        Log::Error("ui: cannot start the font renderer: the font library (SDL_ttf) is missing");
        f.isBroken[0] = f.isBroken[1] = true;
        return false;
    }
    // Someone else initialised SDL_ttf, so isStarted stays false and Clear leaves the shutdown to
    // them.
    if (Ttf().WasInit()) return true;
    if (Ttf().Init() != 0) {
        Log::Error(std::string("ui: cannot start the font renderer: ") + TTF_GetError());
        f.isBroken[0] = f.isBroken[1] = true;
        return false;
    }
    f.isStarted = true;
    return true;
}

// The list must not be empty, as erasing end() is undefined; Get calls this only at kCapacity or
// above.
void CloseLeastRecentlyUsed(Fonts& f) {
    auto oldest = std::min_element(f.open.begin(), f.open.end(), [](const OpenFont& a, const OpenFont& b) {
        return a.lastUse < b.lastUse;
    });
    Ttf().CloseFont(oldest->font);
    f.open.erase(oldest);
}


std::vector<OpenFont>::iterator Find(Fonts& f, FontStyle style, int pixelSize, int outline) {
    const auto key = std::make_tuple(style == FontStyle::Bold ? 1 : 0, pixelSize, outline);
    return std::find_if(f.open.begin(), f.open.end(), [&](const OpenFont& o) { return o.key == key; });
}
}  // namespace

std::filesystem::path FontCache::PathOf(FontStyle style) {
    return Settings::ContentDir() / "fonts" /
           (style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

TTF_Font* FontCache::Get(FontStyle style, int pixelSize, int outline) {
    Fonts& f = F();
    const int s = style == FontStyle::Bold ? 1 : 0;
    // A non-positive size returns null without marking the style broken, so other sizes still
    // work.
    if (f.isBroken[s] || pixelSize <= 0 || !StartRenderer(f)) return nullptr;
    if (auto it = Find(f, style, pixelSize, outline); it != f.open.end()) {
        it->lastUse = ++f.uses;
        return it->font;
    }
    const std::string path = PathOf(style).string();
    TTF_Font* font = Ttf().OpenFont(path.c_str(), pixelSize);
    if (!font) {
        Log::Error("ui: cannot open the font " + path + " (" + TTF_GetError() +
                   "); texts in this style are not drawn");
        f.isBroken[s] = true;
        return nullptr;
    }
    // The outline is a setting of the font object, which is why each width gets an entry of its
    // own.
    if (outline > 0) Ttf().SetFontOutline(font, outline);
    // Room is made only after the file has opened, so a failed open costs no cached font.
    if (static_cast<int>(f.open.size()) >= kCapacity) CloseLeastRecentlyUsed(f);
    f.open.push_back({std::make_tuple(s, pixelSize, outline), font, ++f.uses});
    return font;
}

int FontCache::OpenCount() { return static_cast<int>(F().open.size()); }

bool FontCache::IsOpen(FontStyle style, int pixelSize, int outline) {
    return Find(F(), style, pixelSize, outline) != F().open.end();
}

void FontCache::Clear() {
    Fonts& f = F();
    // Fonts must be closed before TTF_Quit. If the library was missing, the list is empty and
    // isStarted is false, so Ttf() is not dereferenced.
    for (OpenFont& o : f.open) Ttf().CloseFont(o.font);
    f.open.clear();
    f.isBroken[0] = f.isBroken[1] = false;
    if (f.isStarted) Ttf().Quit();
    f.isStarted = false;
}

}  // namespace hl
