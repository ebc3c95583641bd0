/*
 * Computes where the picture and the first window go, and keeps the window's placement in a small
 * JSON file. The geometry functions are pure arithmetic on rectangles; Load and Save are the only
 * ones that touch the disk. Load gives either a complete placement or none, and does not check it
 * against a display, which is what Fits is for.
 */
#include "engine/app/WindowLayout.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"

namespace hl {

// Finds the largest centred rectangle of the reference shape. For a 1920x1080 output and a 540x960
// reference the output is too wide, so the height stays 1080, the width becomes 1080 * 540 / 960 =
// 607 and x is 656. Sizes below 1 are raised to 1, which also rules out a division by zero.
SDL_Rect WindowLayout::FitPlayArea(int outW, int outH, int refW, int refH) {
    outW = std::max(outW, 1);
    outH = std::max(outH, 1);
    refW = std::max(refW, 1);
    refH = std::max(refH, 1);
    int w = outW, h = outH;
    // Compared in 64 bits: outW * refH can pass 2^31 on large screens.
    if (static_cast<long long>(outW) * refH > static_cast<long long>(outH) * refW)
        w = static_cast<int>(static_cast<long long>(outH) * refW / refH);  // pillarbox
    else
        h = static_cast<int>(static_cast<long long>(outW) * refH / refW);  // letterbox
    w = std::max(w, 1);
    h = std::max(h, 1);
    return SDL_Rect{(outW - w) / 2, (outH - h) / 2, w, h};
}

WindowPlacement WindowLayout::FirstWindow(const SDL_Rect& usable, int refW, int refH) {
    const int maxW = static_cast<int>(usable.w * _constFirstWindowShare);
    const int maxH = static_cast<int>(usable.h * _constFirstWindowShare);
    const SDL_Rect size = FitPlayArea(maxW, maxH, refW, refH);
    // Only the size from FitPlayArea is used; the position is centred anew in the usable area,
    // which need not start at 0,0.
    return {usable.x + (usable.w - size.w) / 2, usable.y + (usable.h - size.h) / 2, size.w, size.h};
}

bool WindowLayout::Fits(const WindowPlacement& p, const SDL_Rect& usable) {
    return p.width >= 64 && p.height >= 64 && p.x >= usable.x && p.y >= usable.y &&
           static_cast<long long>(p.x) + p.width <= static_cast<long long>(usable.x) + usable.w &&
           static_cast<long long>(p.y) + p.height <= static_cast<long long>(usable.y) + usable.h;
}

std::optional<WindowPlacement> WindowLayout::Load(const std::filesystem::path& file) {
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) return std::nullopt;
    nlohmann::json j;
    std::string error;
    if (!ReadJsonFile(file, file.string(), j, &error, 4096)) {
        Log::Warning("window placement ignored: " + error);
        return std::nullopt;
    }
    WindowPlacement p;
    for (auto [key, out] : {std::pair{"x", &p.x}, {"y", &p.y}, {"width", &p.width}, {"height", &p.height}}) {
        // Anything but a JSON object is treated like a missing key and refused.
        const auto it = j.is_object() ? j.find(key) : j.end();
        if (it == j.end() || !it->is_number_integer() || it->get<long long>() < -100000 ||
            it->get<long long>() > 100000) {
            Log::Warning("window placement ignored: " + file.string() + ": \"" + key +
                         "\" is not a whole number of pixels");
            return std::nullopt;
        }
        *out = static_cast<int>(it->get<long long>());
    }
    return p;
}

bool WindowLayout::Save(const std::filesystem::path& file, const WindowPlacement& p) {
    const std::string text =
        nlohmann::json{{"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}}.dump() + "\n";
    std::string tmp = file.string() + ".tmp-XXXXXX";
    // The text goes to a uniquely named file in the same folder, which then replaces the old one
    // by rename, so a failed write leaves the previous placement intact.
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
    // A partial write counts as a failure too.
    const bool isWritten = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!isWritten || std::rename(tmp.c_str(), file.c_str()) != 0) {
        std::remove(tmp.c_str());
        Log::Warning("window placement not saved to " + file.string());
        return false;
    }
    return true;
}

}  // namespace hl
