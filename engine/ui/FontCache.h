#pragma once
// Opened TrueType fonts by style, pixel size and outline width. The UI uses DejaVu Sans (regular
// and bold), shipped in the content folder (fonts/DejaVuSans.ttf, fonts/DejaVuSans-Bold.ttf).
//
// Only the kCapacity fonts used last stay open: asking for another closes the one unused for
// longest, so a font pointer is for the call at hand (Text rasterises with it at once), never to
// keep. A missing or broken font file logs one error naming it, and the texts in that style draw
// nothing; Clear() forgets that, so a later call tries the file again.
#include <filesystem>

struct _TTF_Font;

namespace hl {

enum class FontStyle { Normal, Bold };

class FontCache {
public:
    static constexpr int kCapacity = 8;

    static _TTF_Font* Get(FontStyle style, int pixelSize, int outline = 0);
    static std::filesystem::path PathOf(FontStyle style);
    static int OpenCount();
    static bool IsOpen(FontStyle style, int pixelSize, int outline = 0);
    // Closes every font (shutdown).
    static void Clear();
};

}  // namespace hl
