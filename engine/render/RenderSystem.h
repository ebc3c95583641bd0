#pragma once
// Draws the frame. In the Render stage (order 0) every enabled camera, in depth order, clears
// its target and draws the visible world renderers sorted by sorting layer, sorting order and
// creation order. Later Render hooks draw over the screen (the UI toolkit uses order 100; call
// BindScreenTarget() first). The hook at order 1000 presents the frame.
//
// With a window renderer the screen is drawn into an off-screen frame target that is copied to
// the window at present time, so CaptureScreen() can read the finished frame at any moment (a
// window's back buffer is undefined after present). SDL's software renderer draws on its window's
// surface directly when the frame fills the window (that surface keeps the picture after
// present), and so does a software renderer on a surface (headless).
#include <memory>
#include <string>

struct SDL_Renderer;

namespace hl {

class Camera;
class Texture;

class RenderSystem {
public:
    // Cameras in depth order, each into its target (Render stage, order 0).
    static void RenderFrame();
    // One camera into its target (or the screen).
    static void RenderCamera(Camera& camera);
    // Makes the screen (frame target) the renderer's current target, full-size viewport.
    static void BindScreenTarget();
    // Copies the frame to the window and presents (Render stage, order 1000).
    static void Present();
    // Where Present puts the frame in the window (drawable pixels); the rest of the window is
    // cleared to the main camera's background colour. A width of 0 means the whole window.
    static void SetPresentArea(int x, int y, int w, int h);
    // Advances every particle system (AfterUpdate stage).
    static void SimulateParticles(float dt);

    // The picture of the screen as last drawn; null without a renderer.
    static std::shared_ptr<Texture> CaptureScreen();
    static bool SaveScreenshot(const std::string& path);

    // Asked before the screen's cameras draw: whether what is drawn after them (the UI) replaces
    // every pixel of the screen. They are not drawn then, and neither is the clear.
    static void SetScreenCoverTest(bool (*isScreenCovered)());
    // Whether the last RenderFrame left the screen's cameras out for such a cover.
    static bool wereScreenCamerasHidden();

    // Renderers drawn by the last camera (tests, statistics).
    static int lastDrawCount();
    // Frees the frame target (renderer shutdown).
    static void ReleaseTargets();

    static constexpr int _renderOrder = 0;
    static constexpr int _uiOrder = 100;
    static constexpr int _presentOrder = 1000;

private:
    static void DrawCameras(SDL_Renderer* r);
};

}  // namespace hl
