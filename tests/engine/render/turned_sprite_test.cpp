// A turned sprite is drawn as one rotated copy: each part of its picture lands where the sprite's
// transform puts it, turned either way, flipped either way, and at a right angle.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestScreen.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace hl {
namespace {

constexpr int _constScreen = 200;            // pixels; 100 a unit, the origin in the middle
constexpr int _constWide = 80, _constHigh = 40;  // the picture

// Left half red, right half blue, its top eight rows green.
SDL_Surface* Picture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, _constWide, _constHigh, 32, Texture::storageFormat);
    SDL_Rect left{0, 0, _constWide / 2, _constHigh}, right{_constWide / 2, 0, _constWide / 2, _constHigh};
    SDL_Rect top{0, 0, _constWide, 8};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    return s;
}

TEST(TurnedSpriteTest, EveryPartOfThePictureLandsWhereTheTransformPutsIt) {
    struct Case {
        float degrees;
        bool flipX, flipY;
    };
    const std::vector<Case> cases = {{30, false, false}, {-50, false, false}, {90, false, false},
                                     {30, true, false},  {30, false, true},   {200, true, true}};
    test::TestScreen screen(_constScreen, _constScreen);
    ASSERT_TRUE(screen) << screen.failure();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(1);
    camera->SetBackgroundColor({0, 0, 0, 1});
    GameObject* o = GameObject::Create("Turned");
    SpriteRenderer* sprite = o->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Create(Texture::FromSurface(Picture())));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + " degrees" + (c.flipX ? ", flipped in x" : "") +
                     (c.flipY ? ", flipped in y" : ""));
        o->transform()->SetRotation(c.degrees);
        sprite->SetFlipX(c.flipX);
        sprite->SetFlipY(c.flipY);
        RunEngineFrame(1.0 / 60);
        auto shot = RenderSystem::CaptureScreen();
        ASSERT_TRUE(shot);
        // A point of the picture (pixels from its centre, y up) on the screen (origin bottom left).
        auto at = [&](float x, float y) {
            if (c.flipX) x = -x;
            if (c.flipY) y = -y;
            const float a = c.degrees * 3.14159265f / 180;
            const float sx = _constScreen / 2.0f + x * std::cos(a) - y * std::sin(a);
            const float sy = _constScreen / 2.0f + x * std::sin(a) + y * std::cos(a);
            return shot->GetPixel(static_cast<int>(sx), static_cast<int>(sy));
        };
        const Color left = at(-_constWide / 4.0f, -6), right = at(_constWide / 4.0f, -6), top = at(0, _constHigh / 2.0f - 4);
        EXPECT_GT(left.r, 0.9f) << "left half";
        EXPECT_GT(right.b, 0.9f) << "right half";
        EXPECT_GT(top.g, 0.9f) << "top rows";
        EXPECT_LT(shot->GetPixel(2, 2).r + shot->GetPixel(2, 2).g + shot->GetPixel(2, 2).b, 0.01f) << "background";
    }
}

}  // namespace
}  // namespace hl
