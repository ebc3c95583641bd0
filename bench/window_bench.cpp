// The game in a real window with SDL2's software renderer, at 540 x 960 and 1080 x 1920: boot to
// the first menu frame, the first level load, frames in play (median and worst) side by side with
// bare SDL2 drawing the same sprites into the window's own pixel format, and peak memory. Each
// window size runs in a child process of its own, so its boot and memory start from nothing.
//
// Needs a display (DISPLAY, e.g. Xvfb with a screen of at least 1080 x 1920). With --width W
// --height H it measures one size and prints one line of figures (what the parent reads).
#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/ContentLoader.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "game/scenes/GameScenes.h"
#include "game/tools/ScriptedRound.h"

using namespace hl;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Figures {
    double bootMs = 0, loadMs = 0, loadWorstFrameMs = 0;
    double frameMedian = 0, frameWorst = 0, bareMedian = 0, bareWorst = 0, presentMedian = 0;
    double peakMb = 0, heldMb = 0;
    double pacedFps = 0;
    int pacedLate = 0;
};

// Where boot time and memory go: start-up of SDL, the window, the renderer and audio; the boot
// scene's build; its frames up to the one that builds the menu; the menu's first frame; what
// rasterising cost on all threads; the resident peak after start-up, after boot and at the end.
struct BootPhases {
    double initMs = 0, bootSceneMs = 0, framesMs = 0, menuFrameMs = 0;
    int frames = 0;
    double rasterPictures = 0, rasterMpx = 0, rasterMs = 0;
    double hwmInitMb = 0, hwmBootMb = 0, hwmEndMb = 0;
};

// The resident peak so far (VmHWM), in MB.
double ResidentPeakMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

void MedianAndWorst(std::vector<double> v, double& median, double& worst) {
    if (v.empty()) return;
    std::sort(v.begin(), v.end());
    median = v[v.size() / 2];
    worst = v.back();
}

// The sprites of the frame as bare SDL2 would draw them: each a texture of its on-screen size in
// the window's format, copied unscaled, blended only where it has transparent pixels.
struct BareFrame {
    struct Item {
        SDL_Texture* texture = nullptr;
        SDL_Rect dst{};
    };
    std::vector<Item> items;
    SDL_Color clear{0, 0, 0, 255};

    void Build(SDL_Renderer* r, Uint32 windowFormat) {
        Camera* cam = Camera::main();
        if (!cam) return;
        RenderView view = cam->View();
        Color bg = cam->backgroundColor();
        clear = {Uint8(bg.r * 255), Uint8(bg.g * 255), Uint8(bg.b * 255), 255};
        std::vector<SpriteRenderer*> sprites;
        for (Renderer2D* x : Renderer2D::enabledRenderers())
            if (auto* s = dynamic_cast<SpriteRenderer*>(x); s && s->isActiveAndEnabled() && s->sprite())
                sprites.push_back(s);
        std::sort(sprites.begin(), sprites.end(), Renderer2D::DrawsBefore);
        Uint32 alphaFormat = SDL_ISPIXELFORMAT_ALPHA(windowFormat) ? windowFormat
                                                                : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
        for (SpriteRenderer* s : sprites) {
            Bounds b = s->bounds();
            if (!b.Intersects(view.visibleBounds())) continue;
            Vec2 lo = view.ToPixel({b.min().x, b.max().y}), hi = view.ToPixel({b.max().x, b.min().y});
            SDL_Rect dst{int(lo.x), int(lo.y), std::max(1, int(hi.x - lo.x)), std::max(1, int(hi.y - lo.y))};
            std::string path = ContentLoader::ResolvePath(s->sprite()->address()).string();
            SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
            SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, dst.w, dst.h) : nullptr;
            if (rw) SDL_RWclose(rw);
            if (!raw) continue;
            SDL_Surface* px = SDL_ConvertSurfaceFormat(raw, alphaFormat, 0);
            SDL_FreeSurface(raw);
            bool isOpaque = true;
            for (int y = 0; y < px->h && isOpaque; ++y)
                for (int x = 0; x < px->w; ++x)
                    if ((static_cast<Uint32*>(px->pixels)[y * px->pitch / 4 + x] & px->format->Amask) !=
                        px->format->Amask) {
                        isOpaque = false;
                        break;
                    }
            SDL_Texture* t = SDL_CreateTextureFromSurface(r, px);
            SDL_FreeSurface(px);
            SDL_SetTextureBlendMode(t, isOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            items.push_back({t, dst});
        }
    }
    void Draw(SDL_Renderer* r) const {
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(r);
        for (const Item& i : items) SDL_RenderCopy(r, i.texture, nullptr, &i.dst);
        SDL_RenderPresent(r);
    }
};

// HIVELARK_BENCH_STEADY=1: every frame in play advances the game by 1/60 s whatever it took, so
// that a run under callgrind (where a frame takes far longer) shows the frames a real one does.
bool IsSteady() { return std::getenv("HIVELARK_BENCH_STEADY") != nullptr; }

// Frames in play, timed one by one. A function of its own so that callgrind can count these
// frames alone: valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*PlayFrames*'.
[[gnu::noinline]] std::vector<double> PlayFrames(Application& app, int count) {
    std::vector<double> frames;
    const bool isSteady = IsSteady();
    for (int i = 0; i < count; ++i) {
        auto a = Clock::now();
        if (isSteady)
            RunEngineFrame(1.0 / 60);
        else
            app.Frame();
        frames.push_back(Ms(a, Clock::now()));
    }
    return frames;
}

// Frames for `seconds` of real time at the target frame rate: each frame's distance from the last.
std::vector<double> PacedFrames(Application& app, double seconds) {
    std::vector<double> frames;
    const auto start = Clock::now();
    auto last = start;
    while (Ms(start, Clock::now()) < seconds * 1000) {
        app.Frame();
        const auto now = Clock::now();
        frames.push_back(Ms(last, now));
        last = now;
    }
    return frames;
}

int MeasureOne(int width, int height, const Clock::time_point start) {
    setenv("SDL_RENDER_DRIVER", "software", 0);  // SDL_RENDER_DRIVER=opengl measures that one
    setenv("SDL_RENDER_VSYNC", "0", 1);  // the software renderer would wait for a simulated vsync
    Settings& settings = Settings::Instance();
    if (!settings.LoadFile(Settings::ContentDir() / "settings.json")) return 1;
    // No pacing: every frame is timed bare (the game sets the configured rate when it boots).
    settings.Override("frame.target_rate", std::to_string(Time::kMaxFrameRate), Settings::Source::CommandLine);
    std::filesystem::path data = std::filesystem::temp_directory_path() /
                                 ("hivelark_window_bench_" + std::to_string(getpid()));
    AppOptions o;
    o.windowWidth = width;
    o.windowHeight = height;
    o.dataDir = data.string();
    RegisterGameScenes();
    Figures f;
    BootPhases b;
    {
        Application app(o);
        std::string error;
        if (!app.Init(&error)) {
            std::fprintf(stderr, "window_bench: %s\n", error.c_str());
            return 1;
        }
        auto mark = Clock::now();
        b.initMs = Ms(start, mark);
        b.hwmInitMb = ResidentPeakMb();
        if (!ContentLoader::LoadTemplate("scenes/boot.json", &error)) {
            std::fprintf(stderr, "window_bench: %s\n", error.c_str());
            return 1;
        }
        Time::SetTargetFrameRate(Time::kMaxFrameRate);  // no pacing: every frame is timed bare
        SceneManager::LoadScene(kBootSceneIndex);
        SceneManager::ApplyPendingLoad();
        b.bootSceneMs = Ms(mark, Clock::now());
        mark = Clock::now();
        // HIVELARK_BENCH_TRACE=1 prints every frame of the boot and of the level load (stderr);
        // HIVELARK_BENCH_SHOTS=folder keeps the boot's and the load's fourth frames as pictures.
        const bool isTraced = std::getenv("HIVELARK_BENCH_TRACE") != nullptr;
        const char* shots = std::getenv("HIVELARK_BENCH_SHOTS");
        auto keep = [&](const char* what) {
            if (shots)
                RenderSystem::SaveScreenshot(
                    (std::filesystem::path(shots) / (what + std::to_string(width) + ".png")).string());
        };
        for (int i = 0; i < 600; ++i) {
            auto frameStart = Clock::now();
            app.Frame();
            if (isTraced) std::fprintf(stderr, "boot frame %d: %.1f ms\n", i, Ms(frameStart, Clock::now()));
            if (i == 3) keep("boot_");
            ++b.frames;
            if (SceneManager::GetActiveScene()->name() == "Menu") break;
        }
        b.framesMs = Ms(mark, Clock::now());
        mark = Clock::now();
        app.Frame();  // the menu's first frame on the screen
        b.menuFrameMs = Ms(mark, Clock::now());
        f.bootMs = Ms(start, Clock::now());
        Texture::RasterStats raster = Texture::rasterStats();
        b.rasterPictures = raster.pictures;
        b.rasterMpx = raster.pixels / 1e6;
        b.rasterMs = raster.milliseconds;
        b.hwmBootMb = ResidentPeakMb();

        // The first level load, and its longest frame (from one frame's start to the next's).
        Clock::time_point last = Clock::now();
        int loadFrames = 0;
        int hook = FrameHooks::Add(FrameStage::FrameStart, [&] {
            auto now = Clock::now();
            f.loadWorstFrameMs = std::max(f.loadWorstFrameMs, Ms(last, now));
            if (isTraced) std::fprintf(stderr, "load frame: %.1f ms\n", Ms(last, now));
            if (++loadFrames == 5) keep("load_");  // the fourth frame drawn
            last = now;
        });
        auto t0 = Clock::now();
        std::string entered = ScriptedRound::EnterLevel(app, GameMode::Combo, 1);
        // The frame the level was spawned in ends the load: it counts too (it draws the level).
        f.loadWorstFrameMs = std::max(f.loadWorstFrameMs, Ms(last, Clock::now()));
        f.loadMs = Ms(t0, Clock::now());
        FrameHooks::Remove(hook);
        if (!entered.empty()) {
            std::fprintf(stderr, "window_bench: %s\n", entered.c_str());
            return 1;
        }
        ScriptedRound::DrawStroke(app, {{-2, 2}, {0, 2.5f}, {2, 2}});
        MedianAndWorst(PlayFrames(app, 240), f.frameMedian, f.frameWorst);
        keep("play_");  // the last frame in play
        // Two seconds paced at 60 frames a second, as a player's session runs: frames shown and
        // frames that came late (more than 1.5 frame times after the one before).
        Time::SetTargetFrameRate(60);
        const std::vector<double> paced = PacedFrames(app, 2.0);
        Time::SetTargetFrameRate(Time::kMaxFrameRate);
        f.pacedFps = paced.size() / 2.0;
        f.pacedLate = static_cast<int>(std::count_if(paced.begin(), paced.end(), [](double ms) { return ms > 1.5 * 1000 / 60; }));

        BareFrame bare;
        bare.Build(app.renderer(), SDL_GetWindowPixelFormat(app.window()));
        std::vector<double> bareFrames;
        for (int i = 0; i < 240; ++i) {
            auto a = Clock::now();
            bare.Draw(app.renderer());
            bareFrames.push_back(Ms(a, Clock::now()));
        }
        MedianAndWorst(bareFrames, f.bareMedian, f.bareWorst);
        // Clearing the window and presenting it, nothing drawn: what no frame can go below.
        std::vector<double> presents;
        for (int i = 0; i < 240; ++i) {
            auto a = Clock::now();
            SDL_SetRenderTarget(app.renderer(), nullptr);
            SDL_RenderClear(app.renderer());
            SDL_RenderPresent(app.renderer());
            presents.push_back(Ms(a, Clock::now()));
        }
        double ignored = 0;
        MedianAndWorst(presents, f.presentMedian, ignored);
        f.heldMb = Texture::heldSurfaceBytes() / 1048576.0;
    }
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    f.peakMb = use.ru_maxrss / 1024.0;
    b.hwmEndMb = ResidentPeakMb();
    std::filesystem::remove_all(data);
    std::printf("BOOT %.1f %.1f %.1f %.1f %d %.0f %.2f %.1f %.1f %.1f %.1f\n", b.initMs, b.bootSceneMs,
                b.framesMs, b.menuFrameMs, b.frames, b.rasterPictures, b.rasterMpx, b.rasterMs,
                b.hwmInitMb, b.hwmBootMb, b.hwmEndMb);
    // The worst frame of the load is what the player sees frozen.
    std::printf("FIGURES %d %d %.1f %.1f %.1f %.2f %.2f %.2f %.2f %.1f %.2f %.1f\n", width, height, f.bootMs,
                f.loadMs, f.loadWorstFrameMs, f.frameMedian, f.frameWorst, f.bareMedian, f.bareWorst, f.peakMb,
                f.presentMedian, f.heldMb);
    std::printf("PACED %.1f %d\n", f.pacedFps, f.pacedLate);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = Clock::now();
    if (argc == 5 && std::strcmp(argv[1], "--width") == 0)
        return MeasureOne(std::atoi(argv[2]), std::atoi(argv[4]), start);
    if (!std::getenv("DISPLAY")) {
        std::printf("window_bench: no DISPLAY (start Xvfb with a 1200x2000x24 screen); skipped\n");
        return 0;
    }
    struct Goal {
        int w, h;
        double frame, boot;
    };
    const Goal sizes[] = {{540, 960, 4.0, 300}, {1080, 1920, 7.0, 300}};
    std::printf("Software renderer, real window. Frame in play: median / worst, beside bare SDL2 drawing\n"
                "the same sprites into the window's format (the floor). Level load: the whole entry\n"
                "(menu to a level ready to draw on) and its longest frame (the frozen frame).\n");
    for (const Goal& g : sizes) {
        std::string cmd = std::string("'") + argv[0] + "' --width " + std::to_string(g.w) +
                          " --height " + std::to_string(g.h);
        FILE* pipe = popen(cmd.c_str(), "r");
        char line[512];
        Figures f;
        BootPhases b;
        int w = 0, h = 0;
        bool isRead = false, isBootRead = false;
        while (pipe && std::fgets(line, sizeof line, pipe))
            if (std::sscanf(line, "BOOT %lf %lf %lf %lf %d %lf %lf %lf %lf %lf %lf", &b.initMs, &b.bootSceneMs,
                            &b.framesMs, &b.menuFrameMs, &b.frames, &b.rasterPictures, &b.rasterMpx,
                            &b.rasterMs, &b.hwmInitMb, &b.hwmBootMb, &b.hwmEndMb) == 11)
                isBootRead = true;
            else if (std::sscanf(line, "PACED %lf %d", &f.pacedFps, &f.pacedLate) == 2)
                continue;
            else if (std::sscanf(line, "FIGURES %d %d %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &w, &h, &f.bootMs,
                            &f.loadMs, &f.loadWorstFrameMs, &f.frameMedian, &f.frameWorst, &f.bareMedian,
                            &f.bareWorst, &f.peakMb, &f.presentMedian, &f.heldMb) == 12)
                isRead = true;
        if (pipe) pclose(pipe);
        if (!isRead) {
            std::printf("%dx%d: the measuring run failed\n", g.w, g.h);
            continue;
        }
        std::printf("%dx%d\n", g.w, g.h);
        std::printf("  frame in play      %7.2f / %7.2f ms   floor %6.2f / %6.2f ms   ratio %.2f   goal <= %.0f ms median\n",
                    f.frameMedian, f.frameWorst, f.bareMedian, f.bareWorst,
                    f.bareMedian > 0 ? f.frameMedian / f.bareMedian : 0.0, g.frame);
        std::printf("  clear and present  %7.2f ms median (nothing drawn)\n", f.presentMedian);
        std::printf("  paced at 60 fps    %7.1f frames a second in play, %d late      goal 60\n", f.pacedFps,
                    f.pacedLate);
        std::printf("  boot to menu frame %7.0f ms                                        goal <= %.0f ms\n",
                    f.bootMs, g.boot);
        if (isBootRead)
            std::printf("    start-up (SDL, window, renderer, audio) %.0f ms, boot scene %.0f ms, %d frames to the\n"
                        "    menu %.0f ms, the menu's first frame %.0f ms; %.0f pictures rasterised by then\n"
                        "    (%.1f Mpx, %.0f ms over all threads)\n",
                        b.initMs, b.bootSceneMs, b.frames, b.framesMs, b.menuFrameMs, b.rasterPictures,
                        b.rasterMpx, b.rasterMs);
        std::printf("  first level load   %7.0f ms whole, longest frame %5.1f ms          goal <= 30 ms\n",
                    f.loadMs, f.loadWorstFrameMs);
        std::printf("  peak memory        %7.0f MB (CPU copies textures still hold: %.1f MB)  goal <= 150 MB\n",
                    f.peakMb, f.heldMb);
        if (isBootRead)
            std::printf("    resident peak after start-up %.0f MB, after boot %.0f MB, at the end %.0f MB\n",
                        b.hwmInitMb, b.hwmBootMb, b.hwmEndMb);
    }
    return 0;
}
