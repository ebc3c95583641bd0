#pragma once
// Opened TrueType fonts by style, pixel size and outline width. The UI uses DejaVu Sans (regular
// and bold) from the system's fonts-dejavu-core package; a missing font logs one error and the
// texts using it draw nothing.
struct _TTF_Font;

namespace hl {

enum class FontStyle { Normal, Bold };

class FontCache {
public:
    static _TTF_Font* Get(FontStyle style, int pixelSize, int outline = 0);
    static const char* PathOf(FontStyle style);
    static void Clear();
};

}  // namespace hl
