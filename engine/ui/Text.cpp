/*
 * Rasterises text into a picture and draws it aligned in the rect. Draw gathers what affects the
 * glyphs' layout into a key, in screen pixels, and calls Rebuild only when that key differs from
 * the last one built. Rebuild splits and wraps the lines and renders them in white, leaving either
 * a fill texture, tinted while drawing, or an OutlinedCaption, which has the colours composed into
 * its picture. Colours are not part of the key, so changing them renders no glyphs again.
 */
#include "engine/ui/Text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/FontLibrary.h"

namespace hl {
namespace {
// Empty lines are kept, and the result has at least one line: "a\r\n\nb" gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(current);
            current.clear();
        } else if (c != '\r') {
            current += c;
        }
    }
    lines.push_back(current);
    return lines;
}

int WidthOf(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    // Text that is empty or cannot be measured counts as width 0.
    if (s.empty() || Ttf().SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy word wrap at spaces; a word wider than the line stays whole on its own line.
std::vector<std::string> Wrap(TTF_Font* font, const std::string& paragraph, int width) {
    // A width of 0 or less turns wrapping off.
    if (width <= 0 || WidthOf(font, paragraph) <= width) return {paragraph};
    std::vector<std::string> out;
    std::string line;
    std::size_t i = 0;
    // The <= lets a trailing space yield one last empty word; without such a space, next + 1
    // already lies past the end.
    while (i <= paragraph.size()) {
        std::size_t next = paragraph.find(' ', i);
        if (next == std::string::npos) next = paragraph.size();
        std::string word = paragraph.substr(i, next - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        // The line is closed before the word that would overflow it. An empty line takes any word,
        // so an overlong word cannot loop or leave an empty line before it.
        if (!line.empty() && WidthOf(font, candidate) > width) {
            out.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        i = next + 1;
    }
    out.push_back(line);
    return out;
}

float AnchorX(TextAnchor a) {
    // The anchor's value counts along rows of three: 5 is column 2 and row 1, giving x 1 and, in
    // AnchorY, y 0.5.
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float AnchorY(TextAnchor a) {
    // The rect's y grows upwards, so row 0, the top, maps to 1.
    return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}
}  // namespace

void Text::Reflect(TypeBuilder<Text>& t) {
    ReflectGraphic(t.Base<Graphic>());
    t.Field("text", &Text::_text)
        .Field("fontSize", &Text::_fontSize)
        .Field("fontStyle", &Text::_fontStyle)
        .Field("alignment", &Text::_alignment)
        .Field("horizontalOverflow", &Text::_horizontalOverflow)
        .Field("lineSpacing", &Text::_lineSpacing)
        .Field("outline", &Text::_isOutlined)
        .Field("outlineColor", &Text::_outlineColor)
        .Field("outlineWidth", &Text::_outlineWidth);
}
HL_REGISTER_COMPONENT(Text);

void Text::Rebuild(const LayoutKey& key) {
    _fill = nullptr;
    _outlined = nullptr;
    // Stored before anything can fail, so a missing font or empty text is not tried again on each
    // draw, only when the key changes.
    _builtKey = key;
    _isBuilt = true;
    _rebuildCount = _rebuildCount.value + 1;
    TTF_Font* font = FontCache::Get(key.style, key.pixelSize);
    TTF_Font* outlineFont =
        key.outline > 0 ? FontCache::Get(key.style, key.pixelSize, key.outline) : nullptr;
    if (!font || key.text.empty()) return;

    std::vector<std::string> lines;
    for (const std::string& paragraph : SplitLines(key.text))
        for (std::string& l : Wrap(font, paragraph, key.wrapWidth)) lines.push_back(std::move(l));
    // Without an outline font the text is built plain, with no margin.
    int o = outlineFont ? key.outline : 0;
    // At least one pixel, so lines keep moving down even with zero or negative spacing.
    int skip = std::max(1, static_cast<int>(std::lround(Ttf().FontLineSkip(font) * key.lineSpacing)));
    int widest = 0;
    for (auto& l : lines) widest = std::max(widest, WidthOf(font, l));
    int w = std::max(1, widest + 2 * o);
    // The last line takes the full font height, not the skip: 3 lines with skip 40, font height 36
    // and outline 2 need 2 * 40 + 36 + 4 = 120.
    int h = (static_cast<int>(lines.size()) - 1) * skip + Ttf().FontHeight(font) + 2 * o;

    auto blank = [&] {
        return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, Texture::storageFormat);
    };
    SDL_Surface* fill = blank();
    SDL_Surface* outline = outlineFont ? blank() : nullptr;
    if (!fill) return;
    // Transparent white rather than transparent black, so that only the alpha differs between
    // glyph and background.
    SDL_FillRect(fill, nullptr, SDL_MapRGBA(fill->format, 255, 255, 255, 0));
    if (outline) SDL_FillRect(outline, nullptr, SDL_MapRGBA(outline->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    float ax = AnchorX(key.alignment);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        // Lines are aligned within the widest one: at widest 200, a centred line of 120 starts at
        // 40.
        int x = static_cast<int>(std::lround((widest - WidthOf(font, lines[i])) * ax));
        int y = static_cast<int>(i) * skip;
        if (SDL_Surface* s = Ttf().RenderUTF8_Blended(font, lines[i].c_str(), white)) {
            // With blending off the blit copies the glyphs' alpha as it is, which later serves as
            // coverage.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            // Outlined glyphs reach o pixels further on each side, so the fill is moved in by o to
            // sit in the middle of its outline.
            SDL_Rect dst{x + o, y + o, s->w, s->h};
            SDL_BlitSurface(s, nullptr, fill, &dst);
            SDL_FreeSurface(s);
        }
        if (outline) {
            if (SDL_Surface* s = Ttf().RenderUTF8_Blended(outlineFont, lines[i].c_str(), white)) {
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_Rect dst{x, y, s->w, s->h};
                SDL_BlitSurface(s, nullptr, outline, &dst);
                SDL_FreeSurface(s);
            }
        }
    }
    if (outline) {
        // The caption copies the coverage in its constructor, so both surfaces can be freed
        // straight after.
        _outlined = std::make_shared<OutlinedCaption>(fill, outline);
        SDL_FreeSurface(outline);
        SDL_FreeSurface(fill);
        return;
    }
    _fill = Texture::FromSurface(fill);
}

void Text::Draw(const UiDrawArgs& args) {
    float sf = args.scaleFactor > 0 ? args.scaleFactor : 1;
    LayoutKey key;
    key.text = _text;
    // Glyphs are rendered at their size on the screen to stay sharp: font size 30 at scale 1.5
    // becomes 45 pixels.
    key.pixelSize = static_cast<int>(std::lround(_fontSize * sf));
    key.wrapWidth = _horizontalOverflow == HorizontalWrapMode::Wrap
                        ? static_cast<int>(std::floor(args.rect.width * sf))
                        : 0;
    // An enabled outline is at least one pixel wide, however small the scale.
    key.outline = _isOutlined ? std::max(1, static_cast<int>(std::lround(_outlineWidth * sf))) : 0;
    key.style = _fontStyle;
    key.alignment = _alignment;
    key.lineSpacing = _lineSpacing;
    if (!_isBuilt.value || !(key == _builtKey.value)) Rebuild(key);
    std::shared_ptr<Texture> picture;
    Color tint = DrawColor(args);
    if (const auto& outlined = _outlined.value) {
        // Fully faded text stops here, before a picture is composed for nothing.
        if (tint.a <= 0) return;
        // Colours and fade are baked in, so the copy is plain. A fade composes the picture
        // again (no rasterising): a faded outline must still show through a faded fill.
        Color outline = _outlineColor;
        // The outline fades with the text's own alpha as well as the inherited one: 0.5 and 0.5
        // leave an opaque outline at 0.25.
        outline.a *= args.alpha * _color.a;
        picture = outlined->Picture(tint, outline);
        // The colours are already in the picture; tinting it again would apply them twice.
        tint = Color::White();
    } else {
        picture = _fill.value;
    }
    if (!picture) return;

    // Back from pixels to the rect's units, undoing the scale used for rendering.
    float w = picture->width() / sf, h = picture->height() / sf;
    const UiRect& r = args.rect;
    float ax = AnchorX(_alignment), ay = AnchorY(_alignment);
    // Spare space is shared out by the alignment: a 100 wide picture centred in a 300 wide rect is
    // moved by 100. A picture larger than the rect gives a negative shift and sticks out, by 50 on
    // each side for 400 in 300.
    UiRect box{r.x + (r.width - w) * ax, r.y + (r.height - h) * ay, w, h};
    PixelRect source{0, 0, picture->width(), picture->height()};
    UiDraw::Quad(args, picture->NativeTexture(), source, UiDraw::Corners(args, box), tint);
}

}  // namespace hl
