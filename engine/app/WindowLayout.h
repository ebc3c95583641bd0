#pragma once
// Where the game's portrait picture goes in a window of any shape, and how big the first window
// is. The play area keeps the reference shape (540 x 960) whole: a wider window gets bars left
// and right (pillarbox), a taller one bars above and below (letterbox); nothing is stretched.
#include <SDL.h>

#include <filesystem>
#include <optional>

namespace hl {

struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
};

class WindowLayout {
public:
    // The largest rectangle of the reference shape inside an output of outW x outH pixels,
    // centred (whole pixels, at least 1 x 1).
    static SDL_Rect FitPlayArea(int outW, int outH, int refW, int refH);
    // A first window for a display whose usable area (without panels and docks) is usable: the
    // reference shape at _constFirstWindowShare of the usable height (less if the width is short),
    // centred in the usable area so the title bar stays on the screen.
    static WindowPlacement FirstWindow(const SDL_Rect& usable, int refW, int refH);
    // A remembered placement is used only when it still lies whole inside the usable area.
    static bool Fits(const WindowPlacement& placement, const SDL_Rect& usable);

    // The window's last size and position, kept in "window.json" in the data folder.
    static std::optional<WindowPlacement> Load(const std::filesystem::path& file);
    static bool Save(const std::filesystem::path& file, const WindowPlacement& placement);

    static constexpr double _constFirstWindowShare = 0.9;
};

}  // namespace hl
