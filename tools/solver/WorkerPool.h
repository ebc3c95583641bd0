#pragma once
// Runs jobs (one JSON line each) in worker processes forked from the solver, so that rounds play
// in parallel: the engine's world is one per process. A worker reads a job from its pipe, plays
// it and writes one JSON line back. A worker that dies is replaced and its job reported as an
// error. Fork before anything has started SDL.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/FieldCodec.h"

namespace hl::solver {

class WorkerPool {
public:
    using Handler = std::function<Json(const Json& job)>;

    WorkerPool(int workers, Handler handler);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs every job; onResult(index, reply) is called in this process as replies arrive.
    void Run(const std::vector<Json>& jobs, const std::function<void(std::size_t, const Json&)>& onResult);

private:
    struct Worker {
        pid_t pid = -1;
        int toWorker = -1;
        int fromWorker = -1;
        std::string buffer;
        long job = -1;  // the job it is playing, -1 when idle
    };
    bool Spawn(Worker& w);
    void Stop(Worker& w);

    Handler _handler;
    std::vector<Worker> _workers;
};

}  // namespace hl::solver
