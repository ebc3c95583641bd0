#pragma once
// SDL2 opened the first time the game calls it, not at start-up (see LazyLibrary): SDL2 brings
// some forty-five libraries of its own (X11, Wayland, sound servers, codecs), and a headless round
// that draws nothing and plays no sound never needs them.
//
// The engine calls SDL as usual: SdlForwarders.cpp defines every SDL function the engine and
// the game use, each finding the real one in the library on its first call. A program that
// links SDL2 itself (tests, tools) gets the same library: opening it again returns the one that
// is loaded. A function missing from the forwarders is a link error, never a silent fallback.
namespace hl::SdlLibrary {

// The file opened (HIVELARK_SDL2_LIBRARY; Debian's libSDL2-2.0.so.0 by default).
const char* File();
// Opens SDL2 the first time; false, logged once, when it cannot be opened.
bool Open();
// True when SDL2 is in the process (opened here or linked by the program), without loading it.
bool IsLoaded();
// The address of the SDL function `name`. SDL cannot be called without it: when the library or
// the function is missing, the error is logged and the program ends.
void* Require(const char* name);

}  // namespace hl::SdlLibrary
