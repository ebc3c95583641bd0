#pragma once
// Fits the game scene's cameras to the spawned level's extent so a level of any size fills the
// screen whatever its proportions.
#include <utility>
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hl {

class Camera;
class Tilemap;

class CameraResizeManager : public Behaviour {
public:
    static void Reflect(TypeBuilder<CameraResizeManager>& t);

    // Fits every camera of _arrayOfCameras to the tile map on the level's root.
    void ResizeCameras(Tilemap* tilemap);
    // (camera position, orthographic size) for one camera and the last fitted tile map:
    // size max(H, W * ph / pw) * 0.5 / 2.4, position (0, 0.5, -10).
    std::pair<Vec3, float> CalculateOrthographicCamSize(const Camera& camera) const;

    const std::vector<Ref<Camera>>& ArrayOfCameras() const { return _arrayOfCameras; }
    void SetArrayOfCameras(std::vector<Ref<Camera>> cameras) {
        _arrayOfCameras = std::move(cameras);
    }

private:
    static constexpr float _constExtentDivisor = 2.4f;
    static constexpr Vec3 _constCameraPosition{0, 0.5f, -10};

    std::vector<Ref<Camera>> _arrayOfCameras;
    Ref<Tilemap> _tilemap;
};

}  // namespace hl
