/*
 * Spreads jobs over forked processes, each joined to the parent by two pipes. Run gives idle
 * workers one job each, waits in poll for replies and hands a worker its next job once it has
 * answered. A worker has at most one job at a time, so a reply needs no index: the job number kept
 * in its Worker record tells whose it is. Closing the parent's ends of the pipes tells a worker to
 * quit.
 */
#include "WorkerPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace hl::solver {
namespace {

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The worker's side: one job per line in, one reply per line out, until the pipe closes.
[[noreturn]] void ServeJobs(int in, int out, const WorkerPool::Handler& handler) {
    std::string buffer;
    char chunk[4096];
    for (;;) {
        std::size_t nl;
        while ((nl = buffer.find('\n')) != std::string::npos) {
            std::string line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            Json reply;
            try {
                reply = handler(Json::parse(line));
            } catch (const std::exception& e) {
                reply = {{"error", std::string("bad job: ") + e.what()}};
            }
            // dump without indentation escapes line breaks inside strings, so a reply stays on one
            // line.
            if (!WriteAll(out, reply.dump() + "\n")) ::_exit(1);
        }
        ssize_t n = ::read(in, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ::_exit(0);
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace

// SIGPIPE is ignored so that writing to a dead worker returns an error to WriteAll instead of
// killing the solver. A count below 1 still gives one worker, and a fork that fails here is tried
// again by Run.
WorkerPool::WorkerPool(int workers, Handler handler) : _handler(std::move(handler)) {
    ::signal(SIGPIPE, SIG_IGN);
    _workers.resize(static_cast<std::size_t>(workers < 1 ? 1 : workers));
    for (Worker& w : _workers) Spawn(w);
}

WorkerPool::~WorkerPool() {
    for (Worker& w : _workers) Stop(w);
}

bool WorkerPool::Spawn(Worker& w) {
    int down[2], up[2];
    if (::pipe(down) != 0) return false;
    if (::pipe(up) != 0) {
        ::close(down[0]);
        ::close(down[1]);
        return false;
    }
    // Text still buffered at the fork would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        // The child inherits the parent's ends of its siblings' pipes. Kept open, they would stop
        // a sibling from seeing the end of its input, and Stop would go on waiting for it.
        for (Worker& other : _workers) {
            if (other.toWorker >= 0) ::close(other.toWorker);
            if (other.fromWorker >= 0) ::close(other.fromWorker);
        }
        ::close(down[1]);
        ::close(up[0]);
        ServeJobs(down[0], up[1], _handler);
    }
    ::close(down[0]);
    ::close(up[1]);
    if (pid < 0) {
        ::close(down[1]);
        ::close(up[0]);
        return false;
    }
    w = Worker{pid, down[1], up[0], "", -1};
    return true;
}

// The pipes must be closed before waitpid: an idle worker leaves its read loop only at the end of
// its input. Resetting the record marks the slot free for Spawn.
void WorkerPool::Stop(Worker& w) {
    if (w.toWorker >= 0) ::close(w.toWorker);
    if (w.fromWorker >= 0) ::close(w.fromWorker);
    if (w.pid > 0) ::waitpid(w.pid, nullptr, 0);
    w = Worker{};
}

void WorkerPool::Run(const std::vector<Json>& jobs,
                     const std::function<void(std::size_t, const Json&)>& onResult) {
    std::size_t next = 0, finished = 0;
    // Hands w the next job, forking a process first if the slot has none. A job that cannot be
    // written is reported as an error, and the loop goes on with the following one in a new
    // process.
    auto give = [&](Worker& w) {
        while (next < jobs.size() && w.job < 0) {
            if (w.pid < 0 && !Spawn(w)) return;
            long index = static_cast<long>(next++);
            if (WriteAll(w.toWorker, jobs[static_cast<std::size_t>(index)].dump() + "\n")) {
                w.job = index;
            } else {
                Stop(w);
                onResult(static_cast<std::size_t>(index), {{"error", "the worker could not take the job"}});
                ++finished;
            }
        }
    };
    for (Worker& w : _workers) give(w);
    while (finished < jobs.size()) {
        std::vector<pollfd> fds;
        std::vector<Worker*> owners;
        for (Worker& w : _workers)
            if (w.job >= 0) {
                fds.push_back({w.fromWorker, POLLIN, 0});
                owners.push_back(&w);
            }
        if (fds.empty()) {
            // No worker could be started: report the rest.
            for (; next < jobs.size(); ++next, ++finished) onResult(next, {{"error", "no worker process"}});
            break;
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = *owners[i];
            char chunk[4096];
            ssize_t n = ::read(w.fromWorker, chunk, sizeof chunk);
            // The job number is saved first because Stop clears the record; give then starts a
            // replacement if jobs are left.
            if (n <= 0) {
                long job = w.job;
                Stop(w);
                onResult(static_cast<std::size_t>(job), {{"error", "the worker died while playing it"}});
                ++finished;
                give(w);
                continue;
            }
            w.buffer.append(chunk, static_cast<std::size_t>(n));
            // A long reply arrives in pieces of at most 4096 bytes; the part so far waits in the
            // buffer until its line break comes.
            std::size_t nl = w.buffer.find('\n');
            if (nl == std::string::npos) continue;
            Json reply;
            try {
                reply = Json::parse(w.buffer.substr(0, nl));
            } catch (const std::exception& e) {
                reply = {{"error", std::string("unreadable reply: ") + e.what()}};
            }
            w.buffer.erase(0, nl + 1);
            long job = w.job;
            w.job = -1;
            onResult(static_cast<std::size_t>(job), reply);
            ++finished;
            give(w);
        }
    }
}

}  // namespace hl::solver
