#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   Routine Bee::WaitAndReChase() {
//       _isReChasePending = true;
//       co_await WaitForSeconds(0.5f);
//       _isReChasePending = false;
//   }
//   StartRoutine(WaitAndReChase());
//
// Write routines as member functions (or free functions taking arguments by value); a capturing
// lambda would leave its captures behind when the lambda object goes away. A routine may
// co_await another Routine, which then runs as part of it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"

namespace hl {

enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, FixedStep, Until, Async, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;
    long frame = 0;
    std::uint64_t fixedStep = 0;
    bool suspendedAtEndOfFrame = false;
    std::function<bool()> predicate;
    AsyncOperationPtr operation;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        WaitState wait;
        Handle child;
        Handle parent;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return !_handle || _handle.done(); }
    Handle handle() const { return _handle; }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const { return IsDone(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() {}

private:
    Handle _handle;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Awaitable waits. Each object can be kept and awaited again (the wait starts when awaited).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
struct WaitForEndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
struct WaitForFixedUpdate {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
struct WaitFor {
    AsyncOperationPtr operation;
    explicit WaitFor(AsyncOperationPtr op) : operation(std::move(op)) {}
    bool await_ready() const { return !operation || operation->isDone(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

class Component;

// Drives every running routine. Routines are resumed in the order they were started, so two
// waits of equal length that end in the same frame resume in start order.
class RoutineScheduler {
public:
    enum class Phase { FixedStep, Update, EndOfFrame };

    static RoutineScheduler& Get();
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void Resume(Phase phase);
    void NoteFixedStep() { _fixedSteps++; }
    std::uint64_t fixedSteps() const { return _fixedSteps; }
    bool isInEndOfFrame() const { return _inEndOfFrame; }
    std::size_t Count() const;
    void Clear();

private:
    struct Entry;
    bool IsReady(const WaitState& w, Phase phase) const;
    void Compact();
    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _nextId = 0;
    std::uint64_t _fixedSteps = 0;
    int _depth = 0;
    bool _inEndOfFrame = false;
};

}  // namespace hl
