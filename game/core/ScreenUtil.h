#pragma once
// Screen extent in world units, as seen by the main camera.
#include "engine/core/Math.h"

namespace hl {

class ScreenUtil {
public:
    // World x and y of the screen's top-right corner. The play camera is centred on x = 0, so the
    // visible play area spans -x to x. (0, 0) when there is no main camera.
    static Vec2 GetScreenBounds();
};

}  // namespace hl
