/*
 * Derives an orthographic size from a tile map's local bounds and applies it, with one fixed
 * position, to each camera in the list. ResizeCameras stores the map in _tilemap before it calls
 * CalculateOrthographicCamSize, because the calculation reads the map from there. Each camera gets
 * its own size, since its pixel width and height enter the formula.
 */
#include "game/drawing/CameraResizeManager.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Tilemap.h"

namespace hl {

void CameraResizeManager::Reflect(TypeBuilder<CameraResizeManager>& t) {
    t.Field("_arrayOfCameras", &CameraResizeManager::_arrayOfCameras);
}

void CameraResizeManager::ResizeCameras(Tilemap* tilemap) {
    if (!tilemap) {
        Log::Error("CameraResizeManager: the level has no tile map to fit the cameras to");
        return;
    }
    for (const Ref<Camera>& ref : _arrayOfCameras) {
        _tilemap = tilemap;
        Camera* camera = ref.Get();
        if (!camera) continue;
        auto [position, size] = CalculateOrthographicCamSize(*camera);
        camera->SetOrthographicSize(size);
        camera->transform()->SetPosition(position);
    }
}

std::pair<Vec3, float> CameraResizeManager::CalculateOrthographicCamSize(
    const Camera& camera) const {
    Tilemap* tilemap = _tilemap.Get();
    // Without a map the camera's present size is returned, so only its position would change.
    if (!tilemap) return {_constCameraPosition, camera.orthographicSize()};
    Vec3 extent = tilemap->localBounds().size;
    float pixelWidth = static_cast<float>(camera.pixelWidth());
    float pixelHeight = static_cast<float>(camera.pixelHeight());
    // The height fits as it is; the width fits at the camera's aspect ratio; the larger wins.
    float fitted = std::max(extent.y, extent.x * pixelHeight / pixelWidth);
    // For an extent of 12 by 20 and a camera of 1080 by 1920 pixels, the width needs 12 * 1920 /
    // 1080 = 21.33, which beats 20, and the size is 21.33 * 0.5 / 2.4 = 4.44.
    return {_constCameraPosition, fitted * 0.5f / _constExtentDivisor};
}

HL_REGISTER_COMPONENT(CameraResizeManager);

}  // namespace hl
