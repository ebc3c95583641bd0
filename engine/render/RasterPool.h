#pragma once
// Worker threads that rasterise pictures away from the main thread. A job runs a function that
// makes an SDL_Surface (SDL2_image and SDL surfaces may be made on any thread); the main thread
// takes the surface and makes the renderer's texture from it (an SDL renderer belongs to the thread
// that made it).
//
// The workers start with the first job, so runs that never rasterise (headless rounds) never start
// a thread. Taking a job that no worker has begun runs it on the taking thread at once instead of
// waiting behind the others.
#include <functional>
#include <memory>

struct SDL_Surface;

namespace hl {

class RasterJob;
using RasterJobPtr = std::shared_ptr<RasterJob>;

class RasterPool {
public:
    using Work = std::function<SDL_Surface*()>;
    static RasterJobPtr Submit(Work work);
    // For a job that a running job is about to wait for (a band of a picture made in bands): it
    // goes before every queued job, so a free worker begins it at once rather than after the
    // pictures queued ahead (which left the picture's bands to its own thread, one after another).
    static RasterJobPtr SubmitFirst(Work work);
    // The surface the job made (owned by the caller from now on; null if it failed), waiting for
    // it if a worker is still busy with it. A job is taken once.
    static SDL_Surface* Take(const RasterJobPtr& job);
    static bool IsDone(const RasterJobPtr& job);
    // Nobody will take the job: it is skipped if not begun, and what it makes is freed.
    static void Abandon(const RasterJobPtr& job);
    // Jobs submitted and not finished.
    static int pendingCount();

    static constexpr int _constMaxWorkers = 4;
};

}  // namespace hl
