#pragma once
// Draws the canvases over the world in the Render stage (order 100: after the cameras at 0,
// before the present at 1000), bottom canvas first, each tree in hierarchy order, honouring
// canvas-group alpha and pressed buttons. Nothing is drawn without a renderer (headless).
namespace hl {

class Canvas;

class UiRenderer {
public:
    static constexpr int _constRenderOrder = 100;
    // Every active canvas onto the screen target.
    static void DrawAll();
    // One canvas onto whatever target the renderer has now (an off-screen photo, for example).
    static void DrawCanvas(Canvas& canvas);
};

}  // namespace hl
