/*
 * Keeps a list of the enabled cameras, from which the main camera and the depth-sorted drawing
 * list are picked, and converts between target pixels and world units. Enabling adds a camera to
 * the list; disabling or destroying it takes it out. Both conversions and the view handed to the
 * renderer share one scale, pixelsPerUnit().
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace hl {
namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> list;
    return list;
}
std::uint64_t g_nextEnableIndex = 1;
}  // namespace

HL_REGISTER_COMPONENT(Camera);

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::_orthographicSize)
        .Field("backgroundColor", &Camera::_backgroundColor)
        .Field("clearFlags", &Camera::_clearFlags)
        .Field("depth", &Camera::_depth)
        .Field("cullingMask", &Camera::_cullingMask);
}

// The listing state is left out on purpose: the copy is not in the registry until its own OnEnable
// puts it there. The target texture is shared, not duplicated.
Camera::Camera(const Camera& other)
    : Component(other),
      _orthographicSize(other._orthographicSize),
      _backgroundColor(other._backgroundColor),
      _clearFlags(other._clearFlags),
      _depth(other._depth),
      _cullingMask(other._cullingMask),
      _targetTexture(other._targetTexture) {}

Camera::~Camera() {
    // The registry holds raw pointers, so a camera destroyed while listed must leave it here;
    // after OnDisable this does nothing.
    Unlist();
}

void Camera::OnEnable() {
    if (_isListed) return;
    Registry().push_back(this);
    _isListed = true;
    _enableIndex = g_nextEnableIndex++;
}

void Camera::OnDisable() {
    Unlist();
}

void Camera::Unlist() {
    if (!_isListed) return;
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    _isListed = false;
}

Camera* Camera::main() {
    for (Camera* c : Registry())
        if (c->gameObject() && c->gameObject()->CompareTag("MainCamera") && c->isActiveAndEnabled())
            return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep the registry's enabling order; one that is disabled
    // and enabled again moves behind its equals.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->_depth < b->_depth; });
    return out;
}

int Camera::pixelWidth() const {
    return _targetTexture ? _targetTexture->width() : Screen::width();
}
int Camera::pixelHeight() const {
    return _targetTexture ? _targetTexture->height() : Screen::height();
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}
float Camera::pixelsPerUnit() const {
    // The view is twice orthographicSize high: 960 pixels at size 5 give 960 / 10 = 96 pixels a
    // unit. The floor keeps a zero or negative size from dividing by zero.
    return static_cast<float>(pixelHeight()) / (2.0f * std::max(1e-6f, _orthographicSize));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 cam = transform() ? transform()->position() : Vec3{};
    float ppu = pixelsPerUnit();
    // Offsets count from the target's centre: at 540 pixels wide and 96 a unit, x = 366 lies (366
    // - 270) / 96 = 1 unit right of the camera.
    return {cam.x + (screen.x - pixelWidth() * 0.5f) / ppu,
            cam.y + (screen.y - pixelHeight() * 0.5f) / ppu, cam.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 cam = transform() ? transform()->position() : Vec3{};
    float ppu = pixelsPerUnit();
    return {(world.x - cam.x) * ppu + pixelWidth() * 0.5f,
            (world.y - cam.y) * ppu + pixelHeight() * 0.5f, world.z - cam.z};
}

RenderView Camera::View() const {
    RenderView v;
    Vec3 cam = transform() ? transform()->position() : Vec3{};
    v.cameraPosition = cam.xy();
    v.pixelsPerUnit = pixelsPerUnit();
    v.width = pixelWidth();
    v.height = pixelHeight();
    v.cullingMask = _cullingMask;
    return v;
}

void Camera::Render() {
    RenderSystem::RenderCamera(*this);
}

}  // namespace hl
