// Contact sheets for the game's art: reads content/art/manifest.json, rasterises every
// listed SVG with SDL2_image and writes one labelled PNG per group (pets get one sheet per
// skin) on a light checker background, so the whole set can be reviewed by eye.
//
// Usage: hivelark_contact_sheet [output-folder] [--art DIR] [--zoom Z] [--max-cell PX]
//   output-folder  where the PNGs go (default build-sheets/)
//   --art DIR      the art folder holding manifest.json (default: the repository's)
//   --zoom Z       draw sprites Z times their native size (default 1: 1 world unit = 100 px)
//   --max-cell PX  sprites larger than this are shrunk to fit (default 420)
// Runs without a window (software surfaces only); exits non-zero if a sprite fails.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#ifndef HIVELARK_ART_DIR
// Used only when the build does not define the macro. The path is relative, so it is resolved
// against the folder the tool is run from.
#define HIVELARK_ART_DIR "content/art"
#endif

namespace {

// The width at which a row wraps, not the width of the image: a sheet is only as wide as its
// longest row needs, and one very wide sprite may go past this limit.
constexpr int _constSheetWidth = 1900;
constexpr int _constPadding = 14;
// Room under each image for two lines of text, which start 2 and 17 pixels below it.
constexpr int _constLabelHeight = 34;
constexpr int _constChecker = 16;

struct SheetOptions {
    std::filesystem::path outputDir = "build-sheets";
    std::filesystem::path artDir = HIVELARK_ART_DIR;
    double zoom = 1.0;
    int maxCell = 420;
};

// One sprite on a sheet. The image pointer is owned by hand: copies of a cell share the same
// surface, and main frees it once, after the cell's page has been written. The pivot is a fraction
// of the image measured from its bottom left corner. Position and size stay zero until WriteSheet
// lays the cell out.
struct Cell {
    std::string name;
    std::string detail;
    SDL_Surface* image = nullptr;
    double pivotX = 0.5;
    double pivotY = 0.5;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Whatever is not a known option is taken as the output folder, and the last such argument wins.
// False means an option came last without its value; the message has then been printed already.
bool ParseOptions(int argc, char** argv, SheetOptions& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves the loop's own index forward, so that the value is not read again as an argument
        // of its own.
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "missing value after %s\n", what);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--art") {
            const char* v = next("--art");
            if (!v) return false;
            options.artDir = v;
        } else if (arg == "--zoom") {
            const char* v = next("--zoom");
            if (!v) return false;
            // atof gives 0 for text that is not a number, so such a zoom becomes 0.1. The lower
            // bound keeps the scale above zero.
            options.zoom = std::max(0.1, std::atof(v));
        } else if (arg == "--max-cell") {
            const char* v = next("--max-cell");
            if (!v) return false;
            options.maxCell = std::max(32, std::atoi(v));
        } else if (arg == "--help" || arg == "-h") {
            std::printf(
                "usage: hivelark_contact_sheet [output-folder] [--art DIR] [--zoom Z] "
                "[--max-cell PX]\n");
            std::exit(0);
        } else {
            options.outputDir = arg;
        }
    }
    return true;
}

// Rasterises at native size with IMG_Load, or at a given size when the sheet scales it.
SDL_Surface* LoadSprite(const std::filesystem::path& file, int width, int height, bool isNative) {
    SDL_Surface* loaded = nullptr;
    if (isNative) {
        loaded = IMG_Load(file.string().c_str());
    } else {
        // The SVG is drawn afresh at the wanted size instead of having its pixels stretched, so
        // scaled sprites keep sharp edges. The sized loader leaves the stream open, hence the
        // close here whether or not the load worked.
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        if (rw) loaded = IMG_LoadSizedSVG_RW(rw, width, height);
        if (rw) SDL_RWclose(rw);
    }
    if (!loaded) return nullptr;
    // Every sprite gets the same pixel format as the sheet, alpha included. The caller owns the
    // result, which is null if the conversion fails, just as for a file that cannot be read.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

// A square is dark when its column and row numbers add up to an odd number: the one at (16, 0)
// gives 1 and is dark, the one at (16, 16) gives 2 and is light. SDL clips the squares that stick
// out at the right and bottom edges.
void FillChecker(SDL_Surface* sheet) {
    const Uint32 light = SDL_MapRGBA(sheet->format, 250, 250, 250, 255);
    const Uint32 dark = SDL_MapRGBA(sheet->format, 226, 228, 234, 255);
    for (int y = 0; y < sheet->h; y += _constChecker) {
        for (int x = 0; x < sheet->w; x += _constChecker) {
            SDL_Rect r{x, y, _constChecker, _constChecker};
            bool isDark = ((x / _constChecker) + (y / _constChecker)) % 2 == 1;
            SDL_FillRect(sheet, &r, isDark ? dark : light);
        }
    }
}

// Labels are optional: with no font, no text or a failed rendering nothing is drawn, and the sheet
// is still written.
void DrawText(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y,
              SDL_Color colour) {
    if (!font || text.empty()) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (!rendered) return;
    SDL_Rect at{x, y, rendered->w, rendered->h};
    SDL_BlitSurface(rendered, nullptr, sheet, &at);
    SDL_FreeSurface(rendered);
}

// Marks the pivot with a red cross 11 pixels wide and high. Pivots count upwards from the bottom
// while surface rows count downwards, so y is flipped: for a 100x200 image with pivot (0.5, 0.25)
// the cross is 50 pixels from the left and 150 from the top. cell.x must be the left edge of the
// image itself.
void DrawPivot(SDL_Surface* sheet, const Cell& cell) {
    const Uint32 red = SDL_MapRGBA(sheet->format, 230, 30, 60, 255);
    int px = cell.x + static_cast<int>(cell.pivotX * cell.image->w);
    int py = cell.y + static_cast<int>((1.0 - cell.pivotY) * cell.image->h);
    SDL_Rect horizontal{px - 5, py, 11, 1};
    SDL_Rect vertical{px, py - 5, 1, 11};
    SDL_FillRect(sheet, &horizontal, red);
    SDL_FillRect(sheet, &vertical, red);
}

// Lays the cells out left to right in rows and writes the sheet; returns false on failure.
bool WriteSheet(const std::string& title, std::vector<Cell>& cells, TTF_Font* font,
                TTF_Font* titleFont, const std::filesystem::path& file) {
    int x = _constPadding;
    // The first row starts below the title, which is drawn at y = 8 in the larger font.
    int y = 48;
    int rowHeight = 0;
    int sheetWidth = 0;
    // The first pass only places the cells, because the surface cannot be created before the size
    // of the whole layout is known. Drawing happens in a second pass.
    for (Cell& cell : cells) {
        int labelWidth = 0;
        TTF_SizeUTF8(font, cell.name.c_str(), &labelWidth, nullptr);
        cell.width = std::max({cell.image->w, labelWidth, 60});
        cell.height = cell.image->h + _constLabelHeight;
        // At x = 1500 a cell 420 wide would end at 1920, past 1900, so it starts a new row. The
        // second condition keeps a cell wider than the whole limit from wrapping away from a row
        // that is still empty.
        if (x + cell.width > _constSheetWidth && x > _constPadding) {
            x = _constPadding;
            y += rowHeight + _constPadding;
            rowHeight = 0;
        }
        cell.x = x;
        cell.y = y;
        x += cell.width + _constPadding;
        rowHeight = std::max(rowHeight, cell.height);
        // x already includes the padding after the cell, so the right margin is part of this
        // width.
        sheetWidth = std::max(sheetWidth, x);
    }
    int sheetHeight = y + rowHeight + _constPadding;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, std::max(sheetWidth, 400), sheetHeight,
                                                        32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return false;
    FillChecker(sheet);
    DrawText(sheet, titleFont, title, _constPadding, 8, SDL_Color{40, 30, 50, 255});
    for (const Cell& cell : cells) {
        // The cell may be wider than its image because of a long name, so the image is centred in
        // it: 60 pixels in a cell of 120 start 30 from the left.
        SDL_Rect at{cell.x + (cell.width - cell.image->w) / 2, cell.y, cell.image->w,
                    cell.image->h};
        // With blending on, the checker shows through the transparent parts of the sprite.
        SDL_SetSurfaceBlendMode(cell.image, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(cell.image, nullptr, sheet, &at);
        // DrawPivot measures from the image, not from the cell, so it gets a copy moved to the
        // centred position. The copy shares the surface and must not free it.
        Cell placed = cell;
        placed.x = at.x;
        DrawPivot(sheet, placed);
        DrawText(sheet, font, cell.name, cell.x, cell.y + cell.image->h + 2,
                 SDL_Color{30, 30, 40, 255});
        DrawText(sheet, font, cell.detail, cell.x, cell.y + cell.image->h + 17,
                 SDL_Color{110, 110, 125, 255});
    }
    bool isSaved = IMG_SavePNG(sheet, file.string().c_str()) == 0;
    SDL_FreeSurface(sheet);
    return isSaved;
}

}  // namespace

// Returns 2 for bad options, and 1 when the manifest or SDL cannot be used or when at least one
// sprite or sheet failed. A failed sprite or sheet is counted and the run goes on, so one run
// reports all of them.
int main(int argc, char** argv) {
    SheetOptions options;
    if (!ParseOptions(argc, argv, options)) return 2;

    std::ifstream in(options.artDir / "manifest.json");
    if (!in) {
        std::fprintf(stderr, "cannot open %s\n", (options.artDir / "manifest.json").c_str());
        return 1;
    }
    nlohmann::json manifest;
    try {
        in >> manifest;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "manifest.json does not parse: %s\n", e.what());
        return 1;
    }

    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL start-up failed: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    // The game's own font, in the content folder next to the art.
    const std::string fontPath = (options.artDir.parent_path() / "fonts" / "DejaVuSans.ttf").string();
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 13);
    TTF_Font* titleFont = TTF_OpenFont(fontPath.c_str(), 24);
    if (!font || !titleFont) std::fprintf(stderr, "font %s missing: labels are left out\n", fontPath.c_str());

    std::error_code ec;
    // The error code keeps this call from throwing. A folder that could not be made shows up below
    // as sheets that cannot be written.
    std::filesystem::create_directories(options.outputDir, ec);

    int failures = 0;
    int sheets = 0;
    for (auto& [groupName, entries] : manifest.at("groups").items()) {
        // Pets get one sheet per skin; other big groups are split into pages.
        std::map<std::string, std::vector<Cell>> pages;
        // Counts only the sprites that loaded, so a failed one leaves no gap in a page.
        int index = 0;
        for (const auto& entry : entries) {
            std::string path = entry.at("path");
            int w = entry.at("size")[0];
            int h = entry.at("size")[1];
            double scale = options.zoom;
            int longest = std::max(w, h);
            // With zoom 1 and a limit of 420, an 840x420 sprite gets scale 0.5, is drawn at
            // 420x210 and is labelled "840x420 @50%".
            if (longest * scale > options.maxCell) scale = double(options.maxCell) / longest;
            // Rounds to the nearest pixel but never down to zero: a 2000x1 sprite at scale 0.21
            // becomes 420x1.
            int sw = std::max(1, int(w * scale + 0.5));
            int sh = std::max(1, int(h * scale + 0.5));
            bool isNative = sw == w && sh == h;
            Cell cell;
            cell.name = entry.at("name");
            cell.image = LoadSprite(options.artDir / path, sw, sh, isNative);
            cell.pivotX = entry.at("pivot")[0];
            cell.pivotY = entry.at("pivot")[1];
            char detail[96];
            std::snprintf(detail, sizeof detail, "%dx%d%s", w, h,
                          isNative ? "" : (" @" + std::to_string(int(scale * 100)) + "%").c_str());
            cell.detail = detail;
            // A cell without an image must not reach a page, since WriteSheet reads the image's
            // size without checking it.
            if (!cell.image) {
                std::fprintf(stderr, "failed to rasterise %s: %s\n", path.c_str(), IMG_GetError());
                ++failures;
                continue;
            }
            std::string page = groupName;
            // A skin decides the page before the size of the group does. Without one, a group of
            // 60 puts indexes 0 to 47 on page "_1" and the other 12 on "_2", while a group of 48
            // or fewer keeps its plain name.
            if (entry.contains("skin")) {
                page += "_" + entry.at("skin").get<std::string>();
            } else if (entries.size() > 48) {
                page += "_" + std::to_string(index / 48 + 1);
            }
            pages[page].push_back(cell);
            ++index;
        }
        for (auto& [page, cells] : pages) {
            auto file = options.outputDir / (page + ".png");
            if (!WriteSheet(page, cells, font, titleFont, file)) {
                std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), SDL_GetError());
                ++failures;
            } else {
                ++sheets;
            }
            // The surfaces are freed whether or not the sheet was saved; no later page uses them.
            for (Cell& cell : cells) SDL_FreeSurface(cell.image);
        }
    }
    std::printf("wrote %d sheets to %s (%d failures)\n", sheets, options.outputDir.c_str(),
                failures);
    // Fonts have to be closed while SDL_ttf is still running, so before TTF_Quit.
    if (font) TTF_CloseFont(font);
    if (titleFont) TTF_CloseFont(titleFont);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return failures == 0 ? 0 : 1;
}
