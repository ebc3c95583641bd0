// An opaque picture over the whole view hides what lies behind it: neither the camera's clear nor
// the layers behind are drawn, and it is copied without blending. The frame stays the same, pixel
// for pixel, as drawing every layer; a picture whose translucent edge shows hides nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestScreen.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace hl {
namespace {

constexpr int _constView = 200;  // pixels; the camera shows 2 x 2 units at 100 pixels a unit

// A gradient, opaque but for its last row, half covered: art rasterised at a size whose shape
// differs a little from the picture's.
SDL_Surface* BackgroundPixels(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, Texture::storageFormat);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, Uint8(x), Uint8(y), 90, y == size - 1 ? 128 : 255);
    return s;
}

// A disc with a soft edge.
SDL_Surface* DiscPixels(int size, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, Texture::storageFormat);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
            const float d = std::sqrt(dx * dx + dy * dy) / (size / 2.0f);
            const Uint8 a = d >= 1 ? 0 : d > 0.8f ? Uint8((1 - d) * 5 * 255) : 255;
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, a);
        }
    return s;
}

class HiddenLayersTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(_screen) << _screen.failure(); }
    void Add(const char* name, SDL_Surface* pixels, int order, Vec2 at = {}) {
        auto texture = Texture::FromSurface(pixels);
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition({at.x, at.y, 0});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprite::Create(texture));
        sr->SetSortingOrder(order);
        _layers.push_back({texture, order, at});
    }
    // The frame as bare SDL2 draws every layer: the clear, then each picture blended.
    std::vector<Uint32> EveryLayerDrawn(SDL_Color clear) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, _constView, _constView, 32, Texture::storageFormat);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
        SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(r);
        for (const Layer& l : _layers) {
            SDL_Surface* px = l.texture->surface();
            SDL_Texture* t = SDL_CreateTextureFromSurface(r, px);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_Rect dst{_constView / 2 + int(l.at.x * 100) - px->w / 2, _constView / 2 - int(l.at.y * 100) - px->h / 2,
                         px->w, px->h};
            SDL_RenderCopy(r, t, nullptr, &dst);
            SDL_DestroyTexture(t);
        }
        SDL_RenderFlush(r);
        std::vector<Uint32> out(static_cast<Uint32*>(s->pixels), static_cast<Uint32*>(s->pixels) + _constView * _constView);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(s);
        return out;
    }
    std::vector<Uint32> EngineFrame() {
        RunEngineFrame(1.0 / 60);
        return _screen.Pixels();
    }

    struct Layer {
        std::shared_ptr<Texture> texture;
        int order;
        Vec2 at;
    };
    test::TestScreen _screen{_constView, _constView};
    std::vector<Layer> _layers;
};

TEST_F(HiddenLayersTest, AnOpaqueBackgroundOverTheViewHidesWhatIsBehindAndTheFrameStaysTheSame) {
    struct Case {
        const char* what;
        int backgroundSize;
        int drawn;  // renderers the camera draws
    };
    for (const Case& c : {Case{"larger than the view, its translucent row off it", 220, 2},
                          Case{"the view's size, its translucent row on it", _constView, 3}}) {
        SCOPED_TRACE(c.what);
        ResetEngineState();
        Screen::SetSize(_constView, _constView);
        _layers.clear();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        Camera* camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(1);
        camera->SetBackgroundColor(Color(0, 1, 0, 1));
        Add("Behind", DiscPixels(120, {255, 0, 0, 255}), -10);
        Add("Background", BackgroundPixels(c.backgroundSize), 0);
        Add("Pet", DiscPixels(60, {250, 240, 10, 255}), 5, {0.3f, -0.2f});

        const std::vector<Uint32> frame = EngineFrame();
        EXPECT_EQ(RenderSystem::lastDrawCount(), c.drawn);
        const std::vector<Uint32> expected = EveryLayerDrawn({0, 255, 0, 255});
        int differing = 0;
        for (std::size_t i = 0; i < frame.size(); ++i)
            if ((frame[i] & 0xFFFFFF) != (expected[i] & 0xFFFFFF)) ++differing;
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
}  // namespace hl
