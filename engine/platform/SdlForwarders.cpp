// Every SDL function the engine and the game call, forwarding to SDL2 opened on the first call
// (see SdlLibrary.h). Each is declared by SDL's own headers, so a signature that differs from
// SDL's does not compile. A new SDL call needs its line here (the link fails without it).
#include <SDL.h>

#include <cstdarg>
#include <cstdio>

#include "engine/platform/SdlLibrary.h"

// The address is looked up once per function; decltype(&name) is SDL's own declaration.
#define HL_SDL_FORWARD(Result, name, parameters, arguments)                                    \
    extern "C" Result SDLCALL name parameters {                                                \
        static const auto real =                                                               \
            reinterpret_cast<decltype(&name)>(hl::SdlLibrary::Require(#name));                 \
        return real arguments;                                                                 \
    }

// Variadic: the message is formatted here and handed over whole.
extern "C" int SDLCALL SDL_SetError(SDL_PRINTF_FORMAT_STRING const char* fmt, ...) {
    // The lookup runs once, on the first call: C++ makes threads that arrive together wait until
    // the static local is set, and later calls reuse the address. It needs no null test, because
    // Require() ends the process when SDL2 or the function cannot be found. This function is
    // written out by hand because HL_SDL_FORWARD can only repeat named parameters, and unnamed
    // ones have no names to repeat. decltype only takes the type of SDL_SetError, without calling
    // it, and that type keeps the "...", so the call below is made as a variadic one.
    static const auto real =
        reinterpret_cast<decltype(&SDL_SetError)>(hl::SdlLibrary::Require("SDL_SetError"));
    // The buffer is on the stack, so no heap allocation is needed for it while an error is being
    // reported. It holds 1023 characters and the terminator: a message of 1500 characters reaches
    // SDL as its first 1023, with no sign that the rest was dropped. The cut counts bytes, so it
    // can fall inside a multi-byte UTF-8 character.
    char message[1024];
    // A variadic function cannot hand its "..." on to another variadic function. It can only walk
    // the arguments through a va_list, which is why the text is built here with the "v" form of
    // snprintf before SDL sees it.
    va_list arguments;
    // va_start has to name the last parameter before the "...", so this line must change if a
    // parameter is ever added after fmt. Each va_start also needs its va_end in the same function:
    // keep any early return out of the lines between the two.
    va_start(arguments, fmt);
    // The C library expands the message, not SDL's own formatter, so the conversions allowed in
    // fmt are those of vsnprintf. The size passed is that of the whole array, and vsnprintf counts
    // the terminator within it, so the text is ended even when it is cut. The call uses the
    // arguments up: reading them a second time, for example to measure the length first, would
    // need a va_copy made beforehand.
    std::vsnprintf(message, sizeof message, fmt, arguments);
    // The list can be closed before SDL is called, since message now holds the expanded text and
    // nothing after this line reads the caller's arguments.
    va_end(arguments);
    // The finished text goes in as an argument of "%s", not as the format, so that it is not
    // expanded twice. With the format "%d%% done" and 50, message is "50% done"; used as a format
    // itself, its "% d" would be a conversion asking for an int that was not passed. SDL copies
    // the text into its own error storage, so message may go out of scope here. SDL's result,
    // which is always -1, is passed back so that callers can write "return SDL_SetError(...)".
    return real("%s", message);
}

// Each line below expands to a whole function definition, so it takes no semicolon. The parameter
// list and the argument list stand in parentheses so that their commas do not split the macro's
// arguments: SDL_Delay ends up as "return real (ms);". The compiler checks the parameter types
// against SDL's header, but not the order of arguments of the same type: swapping w and h would
// still compile. The names must be functions the library exports, not header macros, hence
// SDL_UpperBlit for SDL_BlitSurface and SDL_LoadWAV_RW for SDL_LoadWAV.
HL_SDL_FORWARD(void, SDL_AddEventWatch, (SDL_EventFilter filter, void *userdata), (filter, userdata))
HL_SDL_FORWARD(int, SDL_ConvertPixels, (int width, int height, Uint32 src_format, const void * src, int src_pitch, Uint32 dst_format, void * dst, int dst_pitch), (width, height, src_format, src, src_pitch, dst_format, dst, dst_pitch))
HL_SDL_FORWARD(SDL_Surface *, SDL_ConvertSurfaceFormat, (SDL_Surface * src, Uint32 pixel_format, Uint32 flags), (src, pixel_format, flags))
HL_SDL_FORWARD(SDL_Surface *, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int width, int height, int depth, Uint32 format), (flags, width, height, depth, format))
HL_SDL_FORWARD(SDL_Renderer *, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags), (window, index, flags))
HL_SDL_FORWARD(SDL_Renderer *, SDL_CreateSoftwareRenderer, (SDL_Surface * surface), (surface))
HL_SDL_FORWARD(SDL_Texture *, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h), (renderer, format, access, w, h))
HL_SDL_FORWARD(SDL_Texture *, SDL_CreateTextureFromSurface, (SDL_Renderer * renderer, SDL_Surface * surface), (renderer, surface))
HL_SDL_FORWARD(SDL_Window *, SDL_CreateWindow, (const char *title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
HL_SDL_FORWARD(void, SDL_Delay, (Uint32 ms), (ms))
HL_SDL_FORWARD(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
HL_SDL_FORWARD(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
HL_SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window))
HL_SDL_FORWARD(int, SDL_FillRect, (SDL_Surface * dst, const SDL_Rect * rect, Uint32 color), (dst, rect, color))
HL_SDL_FORWARD(void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
HL_SDL_FORWARD(void, SDL_FreeWAV, (Uint8 * audio_buf), (audio_buf))
HL_SDL_FORWARD(SDL_GLContext, SDL_GL_GetCurrentContext, (void), ())
HL_SDL_FORWARD(void *, SDL_GL_GetProcAddress, (const char *proc), (proc))
HL_SDL_FORWARD(int, SDL_GetCurrentDisplayMode, (int displayIndex, SDL_DisplayMode * mode), (displayIndex, mode))
HL_SDL_FORWARD(const char *, SDL_GetCurrentVideoDriver, (void), ())
HL_SDL_FORWARD(int, SDL_GetDisplayBounds, (int displayIndex, SDL_Rect * rect), (displayIndex, rect))
HL_SDL_FORWARD(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect * rect), (displayIndex, rect))
HL_SDL_FORWARD(const char *, SDL_GetError, (void), ())
HL_SDL_FORWARD(const char *, SDL_GetHint, (const char *name), (name))
HL_SDL_FORWARD(Uint64, SDL_GetPerformanceCounter, (void), ())
HL_SDL_FORWARD(Uint64, SDL_GetPerformanceFrequency, (void), ())
HL_SDL_FORWARD(char *, SDL_GetPrefPath, (const char *org, const char *app), (org, app))
HL_SDL_FORWARD(void, SDL_GetRGBA, (Uint32 pixel, const SDL_PixelFormat * format, Uint8 * r, Uint8 * g, Uint8 * b, Uint8 * a), (pixel, format, r, g, b, a))
HL_SDL_FORWARD(int, SDL_GetRenderDrawBlendMode, (SDL_Renderer * renderer, SDL_BlendMode *blendMode), (renderer, blendMode))
HL_SDL_FORWARD(SDL_Texture *, SDL_GetRenderTarget, (SDL_Renderer *renderer), (renderer))
HL_SDL_FORWARD(int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo * info), (renderer, info))
HL_SDL_FORWARD(int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int *w, int *h), (renderer, w, h))
HL_SDL_FORWARD(int, SDL_GetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode *blendMode), (texture, blendMode))
HL_SDL_FORWARD(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
HL_SDL_FORWARD(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
HL_SDL_FORWARD(Uint32, SDL_GetWindowPixelFormat, (SDL_Window * window), (window))
HL_SDL_FORWARD(void, SDL_GetWindowPosition, (SDL_Window * window, int *x, int *y), (window, x, y))
HL_SDL_FORWARD(void, SDL_GetWindowSize, (SDL_Window * window, int *w, int *h), (window, w, h))
HL_SDL_FORWARD(void, SDL_GetWindowSizeInPixels, (SDL_Window * window, int *w, int *h), (window, w, h))
HL_SDL_FORWARD(int, SDL_Init, (Uint32 flags), (flags))
HL_SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags))
HL_SDL_FORWARD(SDL_AudioSpec *, SDL_LoadWAV_RW, (SDL_RWops * src, int freesrc, SDL_AudioSpec * format, Uint8 ** audio_buf, Uint32 * audio_len), (src, freesrc, format, audio_buf, audio_len))
HL_SDL_FORWARD(int, SDL_LockSurface, (SDL_Surface * surface), (surface))
HL_SDL_FORWARD(int, SDL_LockTexture, (SDL_Texture * texture, const SDL_Rect * rect, void **pixels, int *pitch), (texture, rect, pixels, pitch))
HL_SDL_FORWARD(Uint32, SDL_MapRGBA, (const SDL_PixelFormat * format, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (format, r, g, b, a))
HL_SDL_FORWARD(int, SDL_OpenURL, (const char *url), (url))
HL_SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event))
HL_SDL_FORWARD(int, SDL_QueryTexture, (SDL_Texture * texture, Uint32 * format, int *access, int *w, int *h), (texture, format, access, w, h))
HL_SDL_FORWARD(void, SDL_Quit, (void), ())
HL_SDL_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
HL_SDL_FORWARD(SDL_RWops *, SDL_RWFromConstMem, (const void *mem, int size), (mem, size))
HL_SDL_FORWARD(SDL_RWops *, SDL_RWFromFile, (const char *file, const char *mode), (file, mode))
HL_SDL_FORWARD(SDL_RWops *, SDL_RWFromMem, (void *mem, int size), (mem, size))
HL_SDL_FORWARD(int, SDL_RWclose, (SDL_RWops *context), (context))
HL_SDL_FORWARD(Sint64, SDL_RWtell, (SDL_RWops *context), (context))
HL_SDL_FORWARD(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))
HL_SDL_FORWARD(int, SDL_RenderCopy, (SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect * srcrect, const SDL_Rect * dstrect), (renderer, texture, srcrect, dstrect))
HL_SDL_FORWARD(int, SDL_RenderCopyEx, (SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect * srcrect, const SDL_Rect * dstrect, const double angle, const SDL_Point *center, const SDL_RendererFlip flip), (renderer, texture, srcrect, dstrect, angle, center, flip))
HL_SDL_FORWARD(int, SDL_RenderCopyExF, (SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect * srcrect, const SDL_FRect * dstrect, const double angle, const SDL_FPoint *center, const SDL_RendererFlip flip), (renderer, texture, srcrect, dstrect, angle, center, flip))
HL_SDL_FORWARD(int, SDL_RenderFillRectF, (SDL_Renderer * renderer, const SDL_FRect * rect), (renderer, rect))
HL_SDL_FORWARD(int, SDL_RenderGeometry, (SDL_Renderer *renderer, SDL_Texture *texture, const SDL_Vertex *vertices, int num_vertices, const int *indices, int num_indices), (renderer, texture, vertices, num_vertices, indices, num_indices))
HL_SDL_FORWARD(void, SDL_RenderGetViewport, (SDL_Renderer * renderer, SDL_Rect * rect), (renderer, rect))
HL_SDL_FORWARD(SDL_Window *, SDL_RenderGetWindow, (SDL_Renderer *renderer), (renderer))
HL_SDL_FORWARD(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
HL_SDL_FORWARD(int, SDL_RenderReadPixels, (SDL_Renderer * renderer, const SDL_Rect * rect, Uint32 format, void *pixels, int pitch), (renderer, rect, format, pixels, pitch))
HL_SDL_FORWARD(int, SDL_RenderSetViewport, (SDL_Renderer * renderer, const SDL_Rect * rect), (renderer, rect))
HL_SDL_FORWARD(SDL_bool, SDL_RenderTargetSupported, (SDL_Renderer *renderer), (renderer))
HL_SDL_FORWARD(SDL_bool, SDL_SetHint, (const char *name, const char *value), (name, value))
HL_SDL_FORWARD(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * renderer, SDL_BlendMode blendMode), (renderer, blendMode))
HL_SDL_FORWARD(int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a))
HL_SDL_FORWARD(int, SDL_SetRenderTarget, (SDL_Renderer *renderer, SDL_Texture *texture), (renderer, texture))
HL_SDL_FORWARD(int, SDL_SetSurfaceBlendMode, (SDL_Surface * surface, SDL_BlendMode blendMode), (surface, blendMode))
HL_SDL_FORWARD(int, SDL_SetTextureAlphaMod, (SDL_Texture * texture, Uint8 alpha), (texture, alpha))
HL_SDL_FORWARD(int, SDL_SetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode blendMode), (texture, blendMode))
HL_SDL_FORWARD(int, SDL_SetTextureColorMod, (SDL_Texture * texture, Uint8 r, Uint8 g, Uint8 b), (texture, r, g, b))
HL_SDL_FORWARD(int, SDL_SetTextureScaleMode, (SDL_Texture * texture, SDL_ScaleMode scaleMode), (texture, scaleMode))
HL_SDL_FORWARD(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
HL_SDL_FORWARD(void, SDL_SetWindowPosition, (SDL_Window * window, int x, int y), (window, x, y))
HL_SDL_FORWARD(void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
HL_SDL_FORWARD(int, SDL_ShowSimpleMessageBox, (Uint32 flags, const char *title, const char *message, SDL_Window *window), (flags, title, message, window))
HL_SDL_FORWARD(void, SDL_StartTextInput, (void), ())
HL_SDL_FORWARD(void, SDL_StopTextInput, (void), ())
HL_SDL_FORWARD(void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))
HL_SDL_FORWARD(void, SDL_UnlockTexture, (SDL_Texture * texture), (texture))
HL_SDL_FORWARD(int, SDL_UpperBlit, (SDL_Surface * src, const SDL_Rect * srcrect, SDL_Surface * dst, SDL_Rect * dstrect), (src, srcrect, dst, dstrect))
HL_SDL_FORWARD(int, SDL_UpperBlitScaled, (SDL_Surface * src, const SDL_Rect * srcrect, SDL_Surface * dst, SDL_Rect * dstrect), (src, srcrect, dst, dstrect))
HL_SDL_FORWARD(Uint32, SDL_WasInit, (Uint32 flags), (flags))
HL_SDL_FORWARD(void, SDL_free, (void *mem), (mem))
