#pragma once
// An off-screen render target (SDL_TEXTUREACCESS_TARGET) that a camera can draw into.
struct SDL_Texture;

namespace hl {

class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    // The native target for the current renderer (created on first use); null when headless.
    SDL_Texture* NativeTarget();
    void Release();

private:
    int _width, _height;
    SDL_Texture* _native = nullptr;
    unsigned _nativeGeneration = 0;
};

}  // namespace hl
