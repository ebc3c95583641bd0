/*
 * Builds one fixed world scene and, beside it, a list of world points with the colours they should
 * show. Build creates the objects through AddSprite and Square and fills camera, particles and
 * probes. FailedProbes later sends each probe through ScreenPixel, which needs that camera, and
 * compares the pixel found in a drawn picture. The probe points are worked out by hand from the
 * positions, scales and sorting orders set in Build, so moving or resizing an object means working
 * out its probes again.
 */
#include "RenderDemoScene.h"

#include <SDL.h>
#include <cmath>

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace hl {
namespace {

// These colours, white and _clearColor differ from one another by more than the default tolerance
// of 0.06 in at least one channel, so a probe can't pass on its neighbour's colour. A new colour
// has to keep that distance.
constexpr Color kBackground{0.20f, 0.40f, 0.80f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kLine{0.0f, 0.6f, 0.2f, 1};

// A 100 x 100 texture (1 x 1 unit): left half `left`, right half `right`.
SpritePtr Square(Color left, Color right) {
    // The whole texture starts out as `left`; a 50 pixel wide piece in `right` is then copied over
    // x = 50 to 99. The blit takes only the position from `half`, not its size, and writes the
    // clipped rectangle back into it, which is why it is not const.
    auto left_ = Texture::Create(100, 100, left);
    auto right_ = Texture::Create(50, 100, right);
    SDL_Rect half{50, 0, 50, 100};
    SDL_BlitSurface(right_->surface(), nullptr, left_->surface(), &half);
    return Sprite::Create(left_);
}

// Returns the renderer so that a caller can chain the one setting in which its sprite differs,
// such as SetFlipX or SetColor.
SpriteRenderer* AddSprite(const std::string& name, SpritePtr sprite, Vec3 position, Vec3 scale,
                          int order) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition(position);
    o->transform()->SetLocalScale(scale);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->SetSortingOrder(order);
    return r;
}

}  // namespace

RenderDemoScene RenderDemoScene::Build() {
    RenderDemoScene demo;
    // FailedProbes hands screen pixels to the picture without scaling them, so the picture has to
    // be drawn at this size.
    Screen::SetSize(_screenWidth, _screenHeight);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    demo.camera = cam->AddComponent<Camera>();
    demo.camera->SetOrthographicSize(5);
    demo.camera->SetBackgroundColor(_clearColor);

    // Background: covers everything below y = 3; the top strip shows the clear colour.
    AddSprite("Background", Square(kBackground, kBackground), {0, -1, 0}, {6, 8, 1}, -100);

    AddSprite("Red", Square(kRed, kRed), {-1.5f, 2, 0}, {1, 1, 1}, 0);
    // Red left, green right; flipped horizontally the left half shows green.
    AddSprite("Flipped", Square(kRed, kGreen), {0, 2, 0}, {1, 1, 1}, 0)->SetFlipX(true);
    // The texture is white so that the tint alone decides the colour seen.
    AddSprite("Tinted", Square(Color::White(), Color::White()), {1.5f, 2, 0}, {1, 1, 1}, 0)
        ->SetColor(kYellow);

    // Sorting: the green one is created later but has a lower order, so red stays on top.
    AddSprite("Front", Square(kRed, kRed), {-1.5f, 0.5f, 0}, {1, 1, 1}, 5);
    // Red spans x = -2 to -1 and green x = -1.7 to -0.7. The probe at -1.3 lies in the overlap and
    // must be red; the one at -0.8 lies on green alone.
    AddSprite("Behind", Square(kGreen, kGreen), {-1.2f, 0.5f, 0}, {1, 1, 1}, 1);
    // Rotated by 45 degrees: drawn as triangles.
    AddSprite("Rotated", Square(kYellow, kYellow), {1.5f, 0.5f, 0}, {1, 1, 1}, 0)
        ->transform()
        ->SetRotation(45);

    // Masked: a 2 x 1 white bar of which only the left half lies inside the 1 x 1 mask.
    auto* masked =
        AddSprite("Masked", Square(Color::White(), Color::White()), {0, -1, 0}, {2, 1, 1}, 0);
    masked->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    // The mask spans x = -1 to 0 and the bar x = -1 to 1, so the probes at -0.5 and 0.5 fall on
    // either side of the mask's edge.
    GameObject* mask = GameObject::Create("Mask");
    mask->transform()->SetPosition({-0.5f, -1, 0});
    mask->AddComponent<SpriteMask>()->SetSprite(Square(Color::White(), Color::White()));

    GameObject* lineObject = GameObject::Create("Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    // The line reaches 0.15 to each side of its path, so the probe at y = -2.9, 0.4 below the
    // first stretch, sees background.
    line->SetWidth(0.3f);
    line->SetColorGradient(Gradient::Solid(kLine));
    line->SetPositions({{-2, -2.5f, 0}, {0, -2.5f, 0}, {2, -2.0f, 0}});
    line->SetSortingOrder(2);

    GameObject* burst = GameObject::Create("Particles");
    burst->transform()->SetPosition({1.5f, -4, 0});
    demo.particles = burst->AddComponent<ParticleSystem>();
    // A reference, so the assignments below change the system itself; they are all in place before
    // Play starts it.
    ParticleSettings& s = demo.particles->settings();
    s.bursts = {{0, 30}};
    s.startSpeed = {0, 0};  // they stay where they are born
    s.startLifetime = {5, 5};
    s.startSize = {0.4f, 0.4f};
    s.startColor = kYellow;
    s.spreadAngle = 360;
    demo.particles->Play();

    GameObject* pet = GameObject::Create("Pet");
    pet->transform()->SetPosition({-1.5f, -4, 0});
    pet->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Load("art/pets/dog_female_idle.svg"));

    // Points keep clear of edges, where blending could change the colour. The rotated sprite's
    // corner probe is 0.45 left of and 0.45 above its centre: inside the unrotated square, but
    // outside the diamond, as 0.45 + 0.45 = 0.9 exceeds the half diagonal of about 0.71. No probe
    // lies on the pet.
    demo.probes = {
        {"clear colour in the top left corner", {-2.6f, 4.8f}, _clearColor},
        {"background", {2.5f, -3.5f}, kBackground},
        {"red sprite centre", {-1.5f, 2}, kRed},
        {"flipped sprite left half", {-0.25f, 2}, kGreen},
        {"flipped sprite right half", {0.25f, 2}, kRed},
        {"tinted sprite centre", {1.5f, 2}, kYellow},
        {"higher sorting order on top", {-1.3f, 0.5f}, kRed},
        {"lower sorting order visible beside", {-0.8f, 0.5f}, kGreen},
        {"rotated sprite centre", {1.5f, 0.5f}, kYellow},
        {"rotated sprite corner region is background", {1.05f, 0.95f}, kBackground},
        {"masked sprite inside the mask", {-0.5f, -1}, Color::White()},
        {"masked sprite outside the mask is hidden", {0.5f, -1}, kBackground},
        {"line start", {-1.9f, -2.5f}, kLine},
        {"line middle", {-0.5f, -2.5f}, kLine},
        {"line after the bend", {1.0f, -2.25f}, kLine},
        {"beside the line", {-0.5f, -2.9f}, kBackground},
        {"particles at the emitter", {1.5f, -4}, kYellow},
    };
    return demo;
}

Vec2 RenderDemoScene::ScreenPixel(Vec2 world) const {
    return camera->WorldToScreenPoint(Vec3(world)).xy();
}

std::vector<std::string> RenderDemoScene::FailedProbes(const Texture& picture,
                                                       float tolerance) const {
    std::vector<std::string> failed;
    for (const PixelProbe& p : probes) {
        Vec2 px = ScreenPixel(p.world);
        // The casts drop the fraction, which picks the pixel containing the point. y is not
        // flipped, so GetPixel must count rows from the bottom as ScreenPixel does.
        Color got = picture.GetPixel(static_cast<int>(px.x), static_cast<int>(px.y));
        // Alpha is printed but not compared. With a tolerance of 0.06, red 0.25 passes for an
        // expected 0.20 and 0.27 fails.
        bool isClose = std::fabs(got.r - p.expected.r) <= tolerance &&
                       std::fabs(got.g - p.expected.g) <= tolerance &&
                       std::fabs(got.b - p.expected.b) <= tolerance;
        if (!isClose) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "%s: got (%.2f, %.2f, %.2f, %.2f)", p.name.c_str(),
                          got.r, got.g, got.b, got.a);
            failed.push_back(buf);
        }
    }
    return failed;
}

}  // namespace hl
