// Art drawn at the size the screen shows it: a pet in a real window (under Xvfb; the software
// renderer on a plain surface without a display) at the two portrait sizes must match the SVG
// rasterised directly at its on-screen size, edges smooth, nothing blocky or blurred.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "TestScreen.h"
#include "engine/assets/ContentLoader.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace hl;
namespace fs = std::filesystem;

namespace {

constexpr float kCameraSize = 8.89f;  // the game's cameras
const char* const kPet = "art/pets/dog_female_idle.svg";
const Color kSky{0.3f, 0.5f, 0.8f, 1};

struct Comparison {
    int pixels = 0, far = 0;  // pixels compared; those off by more than 6/255 in a channel
    int edge = 0;             // pixels part way between the sky and the pet (antialiased edge)
};

// The SVG rasterised at `dst`'s size over the sky, as the reference picture of that rectangle.
SDL_Surface* Reference(const SDL_Rect& dst, int w, int h) {
    SDL_Surface* sky = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sky, nullptr, SDL_MapRGBA(sky->format, Uint8(kSky.r * 255 + 0.5f),
                                           Uint8(kSky.g * 255 + 0.5f), Uint8(kSky.b * 255 + 0.5f), 255));
    std::string path = ContentLoader::ResolvePath(kPet).string();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* pet = IMG_LoadSizedSVG_RW(rw, dst.w, dst.h);
    SDL_RWclose(rw);
    SDL_Rect at = dst;
    SDL_SetSurfaceBlendMode(pet, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(pet, nullptr, sky, &at);
    SDL_FreeSurface(pet);
    return sky;
}

Comparison Compare(const Texture& shot, const SDL_Surface* reference, const SDL_Rect& dst) {
    Comparison c;
    const Color sky = kSky;
    for (int y = dst.y; y < dst.y + dst.h; ++y)
        for (int x = dst.x; x < dst.x + dst.w; ++x) {
            Color got = shot.GetPixel(x, shot.height() - 1 - y);
            Uint8 r, g, b, a;
            SDL_GetRGBA(static_cast<const Uint32*>(reference->pixels)[y * reference->pitch / 4 + x],
                        reference->format, &r, &g, &b, &a);
            float d = std::max({std::fabs(got.r - r / 255.0f), std::fabs(got.g - g / 255.0f),
                                std::fabs(got.b - b / 255.0f)});
            ++c.pixels;
            if (d > 6 / 255.0f) ++c.far;
            float fromSky = std::max({std::fabs(got.r - sky.r), std::fabs(got.g - sky.g),
                                      std::fabs(got.b - sky.b)});
            if (fromSky > 0.03f && fromSky < 0.25f) ++c.edge;
        }
    return c;
}

}  // namespace

class CrispArtTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(CrispArtTest, APetMatchesItsSvgRasterisedAtTheSizeTheScreenShows) {
    const auto [w, h] = GetParam();
    Comparison c;
    SDL_Rect dst{};
    {
        std::optional<test::TestScreen> screen;
        screen.emplace(w, h, test::TestScreen::HiddenWindow{SDL_RENDERER_SOFTWARE});
        if (!screen->hasDisplay()) screen.emplace(w, h, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(*screen) << screen->failure();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(kCameraSize);
        camera->SetBackgroundColor(kSky);
        GameObject* pet = GameObject::Create("Pet");
        pet->transform()->SetPosition({0.3f, -0.7f, 0});
        auto* sr = pet->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprite::Load(kPet));
        RunEngineFrame(1.0 / 60);

        // Where the renderer puts it: its corner on a whole pixel, its size the art's at this view.
        RenderView view = camera->View();
        Bounds b = sr->bounds();
        Vec2 lo = view.ToPixel({b.min().x, b.max().y});
        int x0 = int(std::lround(lo.x)), y0 = int(std::lround(lo.y));
        int side = int(std::lround(120 * view.pixelsPerUnit / 100));
        dst = {x0, y0, side, side};
        auto shot = RenderSystem::CaptureScreen();
        ASSERT_TRUE(shot);
        // The pet and a margin, to look at (HIVELARK_KEEP_SHOTS=folder keeps them there).
        test::TempFolder folder("crisp");
        const char* keep = std::getenv("HIVELARK_KEEP_SHOTS");
        fs::path shots = keep && *keep ? fs::path(keep) : folder.Path();
        SDL_Surface* crop = SDL_CreateRGBSurfaceWithFormat(0, dst.w + 20, dst.h + 20, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect around{dst.x - 10, dst.y - 10, dst.w + 20, dst.h + 20};
        SDL_BlitSurface(shot->surface(), &around, crop, nullptr);
        IMG_SavePNG(crop, (shots / ("pet_" + std::to_string(w) + "x" + std::to_string(h) + ".png")).c_str());
        SDL_FreeSurface(crop);
        SDL_Surface* reference = Reference(dst, w, h);
        c = Compare(*shot, reference, dst);
        SDL_FreeSurface(reference);
    }

    // 120 art pixels shown at 54 (540 x 960) or 108 (1080 x 1920) screen pixels per unit.
    EXPECT_NEAR(dst.w, 1.2f * h / (2 * kCameraSize), 1.0f);
    ASSERT_GT(c.pixels, 0);
    EXPECT_LT(c.far, c.pixels / 100) << "pixels unlike the reference rasterisation at " << dst.w << " px";
    EXPECT_GT(c.edge, dst.w) << "the outline should be antialiased all the way round";
}

INSTANTIATE_TEST_SUITE_P(TwoWindowSizes, CrispArtTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
