/*
 * Runs picture-making work on a few threads and hands each finished surface to one taker. A single
 * mutex guards the queue, the pending count and the state of each job, which goes from Queued
 * through Running and Done to Taken. Take() collects a result or runs a job that has not started;
 * Abandon() gives it up. The job owns its surface until one of them takes or frees it.
 */
#include "engine/render/RasterPool.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace hl {

class RasterJob {
public:
    enum class State { Queued, Running, Done, Taken };
    // Set only while the job runs; the thread running it then frees the surface itself.
    bool isAbandoned = false;
    RasterPool::Work work;
    State state = State::Queued;
    SDL_Surface* result = nullptr;
};

namespace {

struct Pool {
    std::mutex mutex;
    std::condition_variable hasWork, hasFinished;
    std::deque<RasterJobPtr> queue;
    std::vector<std::thread> workers;
    // Jobs queued or running. An abandoned job that is already running counts until its work
    // returns.
    int pending = 0;
    bool isStopping = false;

    // Running work is finished before join returns, while jobs still queued are not started.
    // Setting the flag under the lock keeps a worker that is about to sleep from missing the
    // wake-up.
    ~Pool() {
        {
            std::lock_guard lock(mutex);
            isStopping = true;
        }
        hasWork.notify_all();
        for (auto& w : workers) w.join();
    }

    void StartWorkers() {
        if (!workers.empty()) return;
        // Leaves one hardware thread for the caller. hardware_concurrency() may return 0, and the
        // resulting -1 is raised to 1.
        int n = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1,
                           RasterPool::_constMaxWorkers);
        for (int i = 0; i < n; ++i) workers.emplace_back([this] { Serve(); });
    }

    void Serve() {
        std::unique_lock lock(mutex);
        while (true) {
            hasWork.wait(lock, [this] { return isStopping || !queue.empty(); });
            if (isStopping) return;
            RasterJobPtr job = std::move(queue.front());
            queue.pop_front();
            if (job->state != RasterJob::State::Queued) continue;  // taken and run elsewhere
            Run(*job, lock);
        }
    }

    // Runs a queued job with the lock released while it works.
    void Run(RasterJob& job, std::unique_lock<std::mutex>& lock) {
        // Marked before the lock is released, so no other thread can start the same job.
        job.state = RasterJob::State::Running;
        RasterPool::Work work = std::move(job.work);
        lock.unlock();
        SDL_Surface* made = work ? work() : nullptr;
        lock.lock();
        --pending;
        // Read only after locking again, since Abandon() may have set it during the work.
        if (job.isAbandoned) {
            if (made) SDL_FreeSurface(made);
            job.state = RasterJob::State::Taken;
            hasFinished.notify_all();
            return;
        }
        job.result = made;
        job.state = RasterJob::State::Done;
        // Takers of different jobs wait on the same condition, so all are woken and each checks
        // its own job.
        hasFinished.notify_all();
    }
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

namespace {
RasterJobPtr Queue(RasterPool::Work work, bool isFirst) {
    auto job = std::make_shared<RasterJob>();
    job->work = std::move(work);
    Pool& p = ThePool();
    {
        std::lock_guard lock(p.mutex);
        // Done under the lock, so two first submissions cannot both start workers.
        p.StartWorkers();
        if (isFirst)
            p.queue.push_front(job);
        else
            p.queue.push_back(job);
        ++p.pending;
    }
    p.hasWork.notify_one();
    return job;
}
}  // namespace

RasterJobPtr RasterPool::Submit(Work work) { return Queue(std::move(work), false); }

RasterJobPtr RasterPool::SubmitFirst(Work work) { return Queue(std::move(work), true); }

SDL_Surface* RasterPool::Take(const RasterJobPtr& job) {
    if (!job) return nullptr;
    Pool& p = ThePool();
    std::unique_lock lock(p.mutex);
    // The caller runs a waiting job itself, so it need not wait for a free worker; the job then
    // leaves Run() as Done or Taken and the wait below ends at once.
    if (job->state == RasterJob::State::Queued) p.Run(*job, lock);  // left in the queue, skipped
    p.hasFinished.wait(lock, [&] { return job->state != RasterJob::State::Running; });
    // A job already taken or abandoned gives null, so a surface is handed out once.
    if (job->state != RasterJob::State::Done) return nullptr;
    job->state = RasterJob::State::Taken;
    SDL_Surface* s = job->result;
    job->result = nullptr;
    return s;
}

void RasterPool::Abandon(const RasterJobPtr& job) {
    if (!job) return;
    Pool& p = ThePool();
    std::lock_guard lock(p.mutex);
    switch (job->state) {
        case RasterJob::State::Queued:
            job->state = RasterJob::State::Taken;  // the worker that meets it skips it
            // This job will not reach Run(), which otherwise lowers the count.
            --p.pending;
            break;
        case RasterJob::State::Running:
            job->isAbandoned = true;
            break;
        case RasterJob::State::Done:
            if (job->result) SDL_FreeSurface(job->result);
            job->result = nullptr;
            job->state = RasterJob::State::Taken;
            break;
        case RasterJob::State::Taken:
            break;
    }
}

bool RasterPool::IsDone(const RasterJobPtr& job) {
    if (!job) return true;
    std::lock_guard lock(ThePool().mutex);
    // Taken counts as done, as does a null job, so a caller polling either one does not wait
    // forever.
    return job->state == RasterJob::State::Done || job->state == RasterJob::State::Taken;
}

int RasterPool::pendingCount() {
    std::lock_guard lock(ThePool().mutex);
    return ThePool().pending;
}

}  // namespace hl
