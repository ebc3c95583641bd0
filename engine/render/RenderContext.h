#pragma once
// The SDL renderer every drawing call goes through, and the size of what it draws on.
//
// The screen is drawn into a frame of the window's own pixel format, so presenting it is a plain
// copy; textures share that layout (see Texture::storageFormat).
//
// The renderer may be null (headless runs that never ask for a picture): drawing is then skipped,
// while cameras, bounds and sprite sizes keep working from Screen::width()/height().
struct SDL_Renderer;

namespace hl {

class RenderContext {
public:
    // Makes `renderer` the current one (not owned). Textures made for an earlier renderer are
    // recreated on their next use.
    static void Init(SDL_Renderer* renderer);
    // Forgets the renderer; native textures are dropped on their next use. Does not destroy it.
    static void Shutdown();

    static SDL_Renderer* renderer();
    static bool IsAvailable() { return renderer() != nullptr; }
    // Changes with every Init/Shutdown, so cached native textures know when to rebuild.
    static unsigned generation();

    // Pixel format of the frame the screen is drawn into: the window's when it is a 32-bit one,
    // else Texture::storageFormat.
    static unsigned frameFormat();

    // Output size in pixels (the screen's size).
    static int outputWidth();
    static int outputHeight();
};

}  // namespace hl
