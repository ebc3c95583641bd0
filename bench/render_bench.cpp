// A busy portrait frame (background, 40 sprites, a 750-point line, 10 text panels) drawn at
// 1080 x 1920 into a software target, through the engine's cameras and renderers and, side by
// side, with the same pictures drawn by direct SDL2 calls. Prints the ratio of the two.
//
// The text panels are drawn the same way in both (filled rectangles plus pre-rendered SDL_ttf
// text textures) since they belong to the UI toolkit; the direct line draws the same triangles,
// built once, so the ratio measures the engine's own overhead per frame.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/FontCache.h"

using namespace hl;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
// The orthographic size is half the visible height: 1920 / (2 * 9.6) = 100 pixels per unit, so the
// view spans 10.8 by 19.2 units.
constexpr float kCameraSize = 9.6f;  // 100 pixels per unit: art is drawn 1:1

struct Panel {
    SDL_Rect rect;
    SDL_Texture* text = nullptr;
    int textW = 0, textH = 0;
};

// Both variants draw from this one scene with one renderer, so they share textures, camera and
// target. Build must run once before either frame method.
struct BenchScene {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Camera* camera = nullptr;
    std::vector<SpriteRenderer*> sprites;
    LineRenderer* line = nullptr;
    std::vector<Panel> panels;
    // Already in pixels and fixed at Build time, so they match the engine's line only while the
    // camera and the line's points stay as Build left them.
    std::vector<SDL_Vertex> lineVertices;  // the direct version's line
    TTF_Font* font = nullptr;

    void Build() {
        // The software renderer draws straight into this surface, so the surface must live as long
        // as the renderer.
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        RenderContext::Init(renderer);
        ResetEngineState();
        Screen::SetSize(kWidth, kHeight);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(kCameraSize);

        auto add = [&](const std::string& address, Vec3 pos, int order) {
            GameObject* o = GameObject::Create(address);
            o->transform()->SetPosition(pos);
            auto* r = o->AddComponent<SpriteRenderer>();
            r->SetSprite(Sprite::Load(address));
            r->SetSortingOrder(order);
            sprites.push_back(r);
        };
        add("art/scenery/spring_background.svg", {0, 0, 0}, -100);
        const char* skins[] = {"doge",  "panda", "frog", "bear",  "zombie",
                               "chick", "dog",   "pig",  "tiger", "cat"};
        // Ten skins and an even/odd suffix give ten different addresses, not twenty: i = 1, 11, 21
        // and 31 all yield the female panda. Each picture is thus drawn four times.
        for (int i = 0; i < 40; ++i) {
            std::string address = std::string("art/pets/") + skins[i % 10] +
                                  (i % 2 ? "_female_idle.svg" : "_male_idle.svg");
            // Eight columns by five rows, from (-4.2, -8) to (4.2, -2) at i = 39. The sorting
            // order is i, so the order of the sprites vector is also the drawing order, which
            // DirectFrame relies on.
            add(address, {-4.2f + (i % 8) * 1.2f, -8.0f + (i / 8) * 1.5f, 0}, i);
        }
        // Index 0 is the background, so 5 and 6 are the pets with i = 4 and i = 5. They bring
        // flipping, tinting and transparency into both variants.
        sprites[5]->SetFlipX(true);
        sprites[6]->SetColor({1, 0.5f, 0.5f, 0.8f});

        GameObject* lo = GameObject::Create("Line");
        line = lo->AddComponent<LineRenderer>();
        line->SetWidth(0.15f);
        line->SetColorGradient(Gradient::Between({0.2f, 0.2f, 0.9f, 1}, {0.9f, 0.2f, 0.2f, 1}));
        std::vector<Vec3> points;
        for (int i = 0; i < 750; ++i) {
            // Dividing by 749 makes the last point land on t = 1, so x runs from -4.5 to 4.5.
            float t = i / 749.0f;
            points.push_back({-4.5f + 9 * t, 2 + 2.5f * std::sin(t * 12), 0});
        }
        line->SetPositions(points);
        // Above the sprites' highest order, 39, which is why the direct version can draw its line
        // after all of them.
        line->SetSortingOrder(100);
        RenderView view = camera->View();
        for (const auto& v : line->WorldGeometry()) {
            Vec2 p = view.ToPixel(v.position);
            lineVertices.push_back({{p.x, p.y},
                                    {Uint8(v.color.r * 255), Uint8(v.color.g * 255),
                                     Uint8(v.color.b * 255), Uint8(v.color.a * 255)},
                                    {0, 0}});
        }

        TTF_Init();
        font = TTF_OpenFont(FontCache::PathOf(FontStyle::Normal).c_str(), 48);
        for (int i = 0; i < 10; ++i) {
            Panel p;
            p.rect = {90 + (i % 2) * 470, 80 + (i / 2) * 130, 430, 110};
            // Without a font the panels keep a null text texture and DrawPanels fills just their
            // rectangles, in both variants alike.
            if (font) {
                std::string text = "Level " + std::to_string(i + 1);
                SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
                p.text = SDL_CreateTextureFromSurface(renderer, s);
                p.textW = s->w;
                p.textH = s->h;
                SDL_FreeSurface(s);
            }
            panels.push_back(p);
        }
        RenderSystem::RenderFrame();  // warm up: native textures are created on first use
    }

    // Called last by both frames so that the panels lie over the sprites and the line. The fill
    // has alpha 200, hence the blend mode. It leaves the renderer's draw colour changed.
    void DrawPanels() {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (const Panel& p : panels) {
            SDL_SetRenderDrawColor(renderer, 40, 30, 60, 200);
            SDL_RenderFillRect(renderer, &p.rect);
            if (p.text) {
                SDL_Rect dst{p.rect.x + 20, p.rect.y + (p.rect.h - p.textH) / 2, p.textW, p.textH};
                SDL_RenderCopy(renderer, p.text, nullptr, &dst);
            }
        }
    }

    void EngineFrame() {
        RenderSystem::RenderFrame();
        DrawPanels();
        SDL_RenderFlush(renderer);  // both variants finish their drawing inside the timing
    }

    // The same picture by hand: clear, copy each sprite at its pixel rectangle, one geometry call.
    void DirectFrame() {
        // Has to be set each frame, because DrawPanels left its own colour on the renderer and
        // SDL_RenderClear uses the current one.
        SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
        SDL_RenderClear(renderer);
        RenderView view = camera->View();
        for (SpriteRenderer* r : sprites) {
            const Sprite& s = *r->sprite();
            // Only the sprite's own size and position count here. A scaled or rotated transform in
            // Build would make the two pictures differ.
            Vec2 size = s.worldSize() * view.pixelsPerUnit;
            Vec2 c = view.ToPixel(r->transform()->position().xy());
            // Both edges are rounded and the width is their difference, so sprites sharing an edge
            // meet without a gap. With centre 100 and size 50.5 the edges 74.75 and 125.25 become
            // 75 and 125, a width of 50.
            int x = int(std::lround(c.x - size.x / 2)), y = int(std::lround(c.y - size.y / 2));
            SDL_Rect dst{x, y, int(std::lround(c.x + size.x / 2)) - x,
                         int(std::lround(c.y + size.y / 2)) - y};
            SDL_Texture* t = s.texture()->NativeTexture();
            SDL_Color k{Uint8(r->color().r * 255), Uint8(r->color().g * 255),
                        Uint8(r->color().b * 255), Uint8(r->color().a * 255)};
            SDL_SetTextureColorMod(t, k.r, k.g, k.b);
            SDL_SetTextureAlphaMod(t, k.a);
            SDL_RenderCopyEx(renderer, t, nullptr, &dst, 0, nullptr,
                             r->flipX() ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
            // Colour and alpha modulation stay on the texture, so they go back to neutral before
            // anything else draws with it.
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
        }
        // Geometry without a texture blends by the renderer's draw mode. With no index list, each
        // three consecutive vertices form one triangle.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, nullptr, lineVertices.data(), int(lineVertices.size()),
                           nullptr, 0);
        DrawPanels();
        SDL_RenderFlush(renderer);
    }
};

// The benchmark library may call a benchmark function several times. The static pointer makes
// Build run on the first call alone, ahead of the timed loop, and the scene then lives until the
// process ends.
BenchScene& TheScene() {
    static BenchScene* scene = [] {
        auto* s = new BenchScene();
        s->Build();
        return s;
    }();
    return *scene;
}

// Mean nanoseconds per frame, written by Measure and read by main. Zero means that benchmark did
// not run.
double g_engineNs = 0, g_directNs = 0;

// Keeps its own clock so that main can compute the ratio. Each call overwrites out, so the last
// run's mean stands: 400 frames in 2 s give 5,000,000 ns.
template <typename F>
void Measure(benchmark::State& state, double& out, F frame) {
    auto start = std::chrono::steady_clock::now();
    std::int64_t n = 0;
    for (auto _ : state) {
        frame();
        ++n;
    }
    auto ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    if (n > 0) out = ns / n;
}

void BM_EngineFrame(benchmark::State& state) {
    BenchScene& s = TheScene();
    Measure(state, g_engineNs, [&] { s.EngineFrame(); });
}
void BM_DirectSdlFrame(benchmark::State& state) {
    BenchScene& s = TheScene();
    Measure(state, g_directNs, [&] { s.DirectFrame(); });
}
// The line alone, when its points change every frame (a stroke being drawn).
void BM_LineRebuild750(benchmark::State& state) {
    BenchScene& s = TheScene();
    std::vector<Vec3> points = s.line->positions();
    for (auto _ : state) {
        // A shift of 0.01 pixel gives SetPositions different points on each pass. The line stays
        // shifted afterwards.
        points[0].x += 1e-4f;
        s.line->SetPositions(points);
        benchmark::DoNotOptimize(s.line->WorldGeometry().size());
    }
}

// The two frame benchmarks are registered ahead of the rebuild one, which moves the line's first
// point and would make the engine's line differ from lineVertices.
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DirectSdlFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LineRebuild750)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // --save-frames writes both pictures next to the program, to compare them by eye.
    if (argc > 1 && std::string(argv[1]) == "--save-frames") {
        // Both frames share one target, so each picture must be saved before the next frame is
        // drawn over it.
        BenchScene& s = TheScene();
        s.EngineFrame();
        RenderSystem::SaveScreenshot("render_bench_engine.png");
        s.DirectFrame();
        RenderSystem::SaveScreenshot("render_bench_direct.png");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // A filter on the command line can leave one of them out, and then there is no ratio to print.
    // The target is only printed: missing it does not change the exit code.
    if (g_engineNs > 0 && g_directNs > 0)
        std::printf("engine / direct SDL2 frame time: %.3f (target <= 1.3)\n",
                    g_engineNs / g_directNs);
    benchmark::Shutdown();
    return 0;
}
