/*
 * Projects the pixel at full screen width and height through the main camera, so the result
 * depends on where that camera stands at the moment of the call.
 */
#include "game/core/ScreenUtil.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"

namespace hl {

Vec2 ScreenUtil::GetScreenBounds() {
    Camera* camera = Camera::main();
    if (!camera) {
        Log::Error("ScreenUtil::GetScreenBounds: no main camera");
        return {};
    }
    float cameraZ = camera->transform()->position().z;
    Vec3 corner = camera->ScreenToWorldPoint(
        {static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), cameraZ});
    return corner.xy();
}

}  // namespace hl
