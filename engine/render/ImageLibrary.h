#pragma once
// SDL_image, opened when the first picture is decoded or saved (see LazyLibrary): runs that
// never draw, such as headless rounds, never load it and its decoders. Each function is
// SDL_image's own; without the library they fail as SDL_image does (null or -1, SDL_GetError
// says why). Safe on any thread (the raster workers decode through it).
#include <SDL.h>

namespace hl::image {

SDL_Surface* Load(const char* file);
SDL_Surface* LoadRW(SDL_RWops* source, int isSourceFreed);
SDL_Surface* LoadSvgRW(SDL_RWops* source);
SDL_Surface* LoadSizedSvgRW(SDL_RWops* source, int width, int height);
int SavePng(SDL_Surface* surface, const char* file);
int SavePngRW(SDL_Surface* surface, SDL_RWops* destination, int isDestinationFreed);

}  // namespace hl::image
