#pragma once
// Touch input in the model the game reads: a number of touches, each with a phase and a screen
// position in pixels with the origin at the bottom left. Fed by SDL finger events, by the left
// mouse button and by scripts (headless runs and tests), all through the same queue.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace hl {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    std::int64_t fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);

    // Queue pointer events (screen pixels, origin bottom left); applied at the next frame start.
    static void QueueDown(std::int64_t fingerId, Vec2 position);
    static void QueueMove(std::int64_t fingerId, Vec2 position);
    static void QueueUp(std::int64_t fingerId, Vec2 position);
    static void QueueCancel(std::int64_t fingerId);

    static bool GetKeyDownBack();  // Escape / Android back this frame
    static void QueueBack();

    // Frame loop: turns queued events into this frame's touches.
    static void BeginFrame();
    static void Reset();
};

// Size of the drawable surface in pixels.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int w, int h);
};

}  // namespace hl
