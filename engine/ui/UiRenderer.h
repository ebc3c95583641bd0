#pragma once
// Draws the canvases over the world in the Render stage (order 100: after the cameras at 0,
// before the present at 1000), bottom canvas first, each tree in hierarchy order, honouring
// canvas-group alpha and pressed buttons. Nothing is drawn without a renderer (headless).
//
// What a graphic replacing every pixel of the screen hides is not drawn: the graphics before it
// (a loading screen's backdrop under its scenery, the canvases under it) and the world's
// screen cameras (RenderSystem asks before it draws them).
#include <vector>

namespace hl {

class Canvas;
class Graphic;

class UiRenderer {
public:
    static constexpr int _constRenderOrder = 100;
    // Every active canvas onto the screen target.
    static void DrawAll();
    // One canvas onto whatever target the renderer has now (an off-screen photo, for example).
    static void DrawCanvas(Canvas& canvas);
    // The last graphic, in drawing order, that replaces every pixel of the screen; null if none.
    static Graphic* ScreenCover();

private:
    // The screen's cover, with the world drawn under the UI if it was left out for a cover that
    // is gone since.
    static const Graphic* CoverOverTheWorld();
    // The canvases from the one holding `cover` on (all of them without one).
    static void DrawCanvases(const std::vector<Canvas*>& canvases, const Graphic* cover);
    // `from`: the graphic to start drawing at (null: from the first).
    static void DrawCanvasFrom(Canvas& canvas, const Graphic* from);
};

}  // namespace hl
