// Rasterising away from the main thread: the pool's jobs, and a frame whose new art is made on the
// workers yet drawn whole in that same frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "TestScreen.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RasterPool.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace hl;

namespace {

SDL_Surface* Solid(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, Texture::storageFormat);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    return s;
}

// Records which threads ran decoders.
struct Threads {
    std::mutex mutex;
    std::set<std::thread::id> seen;
    void Note() {
        std::lock_guard lock(mutex);
        seen.insert(std::this_thread::get_id());
    }
};

}  // namespace

TEST(RasterPool, JobsRunOnWorkersAndAJobNobodyBeganRunsOnTheTaker) {
    Threads threads;
    std::vector<RasterJobPtr> jobs;
    for (int i = 0; i < 6; ++i)
        jobs.push_back(RasterPool::Submit([&threads, i] {
            threads.Note();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return Solid(4 + i, 4, 255, 0, 0);
        }));
    for (int i = 0; i < 6; ++i) {
        SDL_Surface* s = RasterPool::Take(jobs[i]);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->w, 4 + i) << "each job gives its own surface";
        SDL_FreeSurface(s);
        EXPECT_TRUE(RasterPool::IsDone(jobs[i]));
    }
    EXPECT_EQ(RasterPool::Take(jobs[0]), nullptr) << "a job is taken once";
    EXPECT_GT(threads.seen.size() - threads.seen.count(std::this_thread::get_id()), 0u)
        << "some of the work ran off the main thread";
    EXPECT_EQ(RasterPool::pendingCount(), 0);

    // Abandoned jobs, begun or not, leave nothing pending.
    std::vector<RasterJobPtr> dropped;
    for (int i = 0; i < 8; ++i) dropped.push_back(RasterPool::Submit([] { return Solid(2, 2, 0, 0, 0); }));
    for (auto& j : dropped) RasterPool::Abandon(j);
    for (int i = 0; i < 100 && RasterPool::pendingCount() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(RasterPool::pendingCount(), 0);
}

// A picture made in bands waits for its bands: they must not queue behind the other pictures
// (its own thread then made them one after another while the workers made the rest).
TEST(RasterPool, AJobSubmittedFirstBeginsBeforeTheJobsQueuedAheadOfIt) {
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1,
                                   RasterPool::_constMaxWorkers);
    std::mutex mutex;
    std::condition_variable changed;
    bool isOpen = false;
    std::vector<int> begun;  // job ids in the order they began
    auto gated = [&](int id) {
        return [&, id]() -> SDL_Surface* {
            std::unique_lock lock(mutex);
            begun.push_back(id);
            changed.notify_all();
            changed.wait(lock, [&] { return isOpen; });
            return Solid(1, 1, 0, 0, 0);
        };
    };
    constexpr int kQueued = 16, kFirst = 100;
    std::vector<RasterJobPtr> jobs;
    for (int i = 0; i < kQueued; ++i) jobs.push_back(RasterPool::Submit(gated(i)));
    {
        std::unique_lock lock(mutex);  // every worker busy, the rest queued
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5),
                                     [&] { return static_cast<int>(begun.size()) == workers; }));
    }
    jobs.push_back(RasterPool::SubmitFirst(gated(kFirst)));
    {
        std::lock_guard lock(mutex);
        isOpen = true;
    }
    changed.notify_all();
    for (int i = 0; i < 500 && RasterPool::pendingCount() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(RasterPool::pendingCount(), 0);
    for (auto& j : jobs) SDL_FreeSurface(RasterPool::Take(j));
    const auto at = std::find(begun.begin(), begun.end(), kFirst) - begun.begin();
    // Begun by the first worker to come free; the others, coming free at the same moment, may
    // note their next jobs first.
    EXPECT_LT(at, 2 * workers) << "it began after " << at << " jobs of " << kQueued;
}

TEST(RasterPool, AFrameRasterisesItsNewArtOnTheWorkersAndShowsAllOfItAtOnce) {
    constexpr int kW = 200, kH = 200;
    Threads threads;
    {
        test::TestScreen screen(kW, kH);
        ASSERT_TRUE(screen) << screen.failure();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(1);  // 100 pixels per unit
        camera->SetBackgroundColor({0, 0, 0, 1});
        std::vector<std::shared_ptr<Texture>> textures;
        for (int i = 0; i < 4; ++i) {
            auto t = Texture::Deferred(20, 20, [&threads, i]() -> SDL_Surface* {
                threads.Note();
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                return Solid(20, 20, Uint8(60 * (i + 1)), 200, 0);
            }, "square " + std::to_string(i));
            textures.push_back(t);
            GameObject* o = GameObject::Create("Square");
            o->transform()->SetPosition({-0.6f + 0.4f * i, 0, 0});
            o->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(t));
        }
        RunEngineFrame(1.0 / 60);
        auto shot = RenderSystem::CaptureScreen();
        ASSERT_TRUE(shot);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(textures[i]->HasPixels());
            Color c = shot->GetPixel(100 - 60 + 40 * i, 100);
            EXPECT_NEAR(c.r, 60 * (i + 1) / 255.0f, 0.01f) << "square " << i << " is drawn in the first frame";
            EXPECT_NEAR(c.g, 200 / 255.0f, 0.01f);
        }
    }
    EXPECT_GT(threads.seen.size() - threads.seen.count(std::this_thread::get_id()), 0u)
        << "the squares were rasterised on the workers";
}
