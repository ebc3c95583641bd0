#pragma once
// The length of a plain WAV file (PCM of 8, 16 or 32 bits, or 32-bit float), read from its
// header so that knowing how long a clip lasts needs no SDL (headless rounds load no SDL2). The
// figure is the one SDL_LoadWAV's data gives: whole sample frames of the data chunk over the rate.
#include <optional>
#include <string>

namespace hl {

// Seconds, or nothing when the file is not such a WAV (compressed, 24-bit, cut short, or not
// a WAV at all): the caller then asks SDL.
std::optional<float> PlainWavSeconds(const std::string& path);

}  // namespace hl
