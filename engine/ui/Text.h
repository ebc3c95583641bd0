#pragma once
// A UI text label drawn with SDL2_ttf: UTF-8 text, font size in reference pixels, colour,
// alignment in the rect (upper/middle/lower x left/center/right), word wrapping at the rect's
// width, "\n" line breaks and an optional outline.
//
// The glyphs are rasterised at the canvas's pixel size into a white texture that drawing tints,
// so colour and fades cost nothing; the texture is rebuilt only when the text, size, style,
// wrap width, spacing or outline change (rebuildCount() tells tests how often that happened).
// An outlined text is baked into one picture with its colours and fade (OutlinedCaption),
// composed again without rasterising when only those change, and drawn as one plain copy.
#include <array>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OutlinedCaption.h"

namespace hl {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
};
template <>
struct EnumNames<HorizontalWrapMode> {
    static constexpr std::array names{"Wrap", "Overflow"};
};
template <>
struct EnumNames<FontStyle> {
    static constexpr std::array names{"Normal", "Bold"};
};

class Text : public Graphic {
public:
    static void Reflect(TypeBuilder<Text>& t);
    Text() = default;

    const std::string& text() const { return _text; }
    void SetText(const std::string& text) { _text = text; }
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle s) { _fontStyle = s; }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    HorizontalWrapMode horizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { _horizontalOverflow = m; }
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s) { _lineSpacing = s; }
    bool outline() const { return _isOutlined; }
    void SetOutline(bool v) { _isOutlined = v; }
    Color outlineColor() const { return _outlineColor; }
    void SetOutlineColor(Color c) { _outlineColor = c; }
    float outlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float w) { _outlineWidth = w; }

    int rebuildCount() const { return _rebuildCount; }
    void Draw(const UiDrawArgs& args) override;

private:
    struct LayoutKey {
        std::string text;
        int pixelSize = 0, wrapWidth = 0, outline = 0;
        FontStyle style = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 1;
        bool operator==(const LayoutKey&) const = default;
    };
    void Rebuild(const LayoutKey& key);

    std::string _text;
    int _fontSize = 40;
    FontStyle _fontStyle = FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    float _lineSpacing = 1;
    bool _isOutlined = false;
    Color _outlineColor = Color::Black();
    float _outlineWidth = 3;

    Transient<std::shared_ptr<Texture>> _fill;
    Transient<std::shared_ptr<OutlinedCaption>> _outlined;
    Transient<LayoutKey> _builtKey;
    Transient<bool> _isBuilt;
    Transient<int> _rebuildCount;
};

}  // namespace hl
