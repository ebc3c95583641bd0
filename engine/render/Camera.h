#pragma once
// An orthographic camera: shows the world around its object's position, orthographicSize units
// above and below the centre, into the screen or into an off-screen RenderTexture.
//
// Screen points are in pixels with the origin at the BOTTOM LEFT of the target (the convention
// of touch input). The conversions only need the target size, so they work without a renderer.
#include <vector>

#include "engine/assets/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/render/RenderView.h"

namespace hl {

class RenderTexture;

enum class CameraClearFlags { SolidColor, Nothing };

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::array names{"SolidColor", "Nothing"};
};

class Camera : public Component {
public:
    static void Reflect(TypeBuilder<Camera>& t);
    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    // The first enabled camera (in enabling order) on an active object tagged "MainCamera".
    static Camera* main();
    // Enabled cameras on active objects, sorted by depth (then enabling order).
    static std::vector<Camera*> allCameras();

    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    Color backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color c) { _backgroundColor = c; }
    CameraClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags f) { _clearFlags = f; }
    float depth() const { return _depth; }
    void SetDepth(float d) { _depth = d; }
    // Bit mask of object layers this camera shows (default: all).
    int cullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }

    RenderTexture* targetTexture() const { return _targetTexture; }
    // Draw into an off-screen target instead of the screen (null: the screen). Not owned.
    void SetTargetTexture(RenderTexture* target) { _targetTexture = target; }

    // Size of the target in pixels: the RenderTexture's, else the screen's.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Target pixels per world unit.
    float pixelsPerUnit() const;

    // x, y in screen pixels (origin bottom left); z is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    RenderView View() const;

    // Renders this camera once, now, into its target (or the screen).
    void Render();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();
    float _orthographicSize = 5;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    float _depth = 0;
    int _cullingMask = -1;
    RenderTexture* _targetTexture = nullptr;
    Transient<bool> _isListed;
    Transient<std::uint64_t> _enableIndex;
};

}  // namespace hl
