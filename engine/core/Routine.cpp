/*
 * Runs coroutines step by step on the frame loop. Start runs a body to its first wait, each wait
 * records its condition in the promise, and Resume wakes the routines whose condition holds in the
 * given phase. When one routine awaits another, only the innermost is resumed, and its end passes
 * control straight back to the one that awaited it. Stopping merely flags an entry; Compact frees
 * flagged entries once no Start or Resume is on the stack, so a running body is not destroyed
 * beneath itself.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace hl {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    Handle parent = h.promise().parent;
    // A top-level routine has nobody to continue, so control returns to whoever called resume.
    if (!parent) return std::noop_coroutine();
    // Unlinked before the parent runs on, or the scheduler would later follow the link to a
    // finished child.
    parent.promise().child = {};
    parent.promise().wait = {};
    return parent;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_handle) _handle.destroy();
        _handle = o._handle;
        // Emptying the source leaves one owner, so the coroutine frame is destroyed once.
        o._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    _handle.promise().parent = parent;
    parent.promise().child = _handle;
    parent.promise().wait = {};
    // IsReady refuses this kind, so the parent can continue only through the child's end; the
    // handle returned below starts the child at once.
    parent.promise().wait.kind = WaitKind::Child;
    return _handle;
}

namespace {
// Makes `kind` the wait of `h`, noting the frame, the fixed step and the phase it begins in;
// returns it for the fields of its own kind.
WaitState& BeginWait(Routine::Handle h, WaitKind kind) {
    WaitState& w = h.promise().wait;
    w = {};
    w.kind = kind;
    // Lets IsReady tell a later frame from the one in which the wait began.
    w.frame = Time::frameCount();
    w.fixedStep = RoutineScheduler::Get().fixedSteps();
    w.suspendedAtEndOfFrame = RoutineScheduler::Get().isInEndOfFrame();
    return w;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // Even a wait of 0 seconds lasts until a later frame, because IsReady also compares frame
    // numbers.
    BeginWait(h, WaitKind::Seconds).until = Time::time() + seconds;
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    BeginWait(h, WaitKind::Realtime).until = Time::unscaledTime() + seconds;
}
void NextFrame::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::NextFrame); }
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::EndOfFrame); }
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::FixedStep); }
void WaitUntil::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::Until).predicate = predicate; }
void WaitFor::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::Async).operation = operation; }

struct RoutineScheduler::Entry {
    std::uint64_t id;
    Component* owner;
    // Tells whether the owner still lives without touching the owner pointer, which may dangle by
    // then.
    LifePtr ownerLife;
    Routine routine;
    bool stopped = false;
};

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.IsValid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = ++_nextId;
    entry->owner = owner;
    entry->ownerLife = owner ? owner->Life() : nullptr;
    entry->routine = std::move(routine);
    Routine::Handle h = entry->routine.handle();
    RoutineHandle handle{entry->id};
    // Entries live on the heap, so this pointer stays valid when the body starts further routines
    // and the vector grows.
    Entry* raw = entry.get();
    _entries.push_back(std::move(entry));
    // Run the body up to its first wait, as engines do.
    _depth++;
    // The raised depth keeps this entry in memory even if the body stops itself.
    h.resume();
    _depth--;
    // A body that ends without waiting is finished here.
    if (raw->routine.IsDone()) raw->stopped = true;
    if (_depth == 0) Compact();
    return handle;
}

// A routine that stops itself runs on to its next wait and is then not resumed.
void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : _entries)
        if (e->id == handle.id) e->stopped = true;
    if (_depth == 0) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : _entries)
        if (e->owner == owner) e->stopped = true;
    if (_depth == 0) Compact();
}

bool RoutineScheduler::IsReady(const WaitState& w, Phase phase) const {
    long frame = Time::frameCount();
    switch (w.kind) {
        case WaitKind::Seconds:
            // The small margin absorbs rounding in the time sums.
            return phase == Phase::Update && frame > w.frame && Time::time() >= w.until - 1e-9;
        case WaitKind::Realtime:
            return phase == Phase::Update && frame > w.frame &&
                   Time::unscaledTime() >= w.until - 1e-9;
        case WaitKind::NextFrame:
            return phase == Phase::Update && frame > w.frame;
        case WaitKind::EndOfFrame:
            // A wait begun in the Update of frame 10 ends with frame 10; one begun in the
            // end-of-frame walk of frame 10 ends with frame 11.
            return phase == Phase::EndOfFrame && (frame > w.frame || !w.suspendedAtEndOfFrame);
        case WaitKind::FixedStep:
            return phase == Phase::FixedStep && _fixedSteps > w.fixedStep;
        case WaitKind::Until:
            // No frame test here, so the condition may be met in the frame the wait began. An
            // empty predicate is not ready, whereas a missing operation below counts as done.
            return phase == Phase::Update && w.predicate && w.predicate();
        case WaitKind::Async:
            return phase == Phase::Update && (!w.operation || w.operation->isDone());
        case WaitKind::None:
            return phase == Phase::Update;
        case WaitKind::Child:
            return false;
    }
    return false;
}

void RoutineScheduler::Resume(Phase phase) {
    _depth++;
    _inEndOfFrame = phase == Phase::EndOfFrame;
    // By index and with the size read anew, since a resumed body may start routines and reallocate
    // the vector; those additions are visited in this same walk.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry* e = _entries[i].get();
        if (e->stopped) continue;
        // Routines started without an owner have no token and skip this test.
        if (e->ownerLife && !e->ownerLife->alive) {
            e->stopped = true;
            continue;
        }
        Routine::Handle leaf = e->routine.handle();
        while (leaf.promise().child) leaf = leaf.promise().child;
        if (!IsReady(leaf.promise().wait, phase)) continue;
        // Cleared before resuming, because the body writes its next wait while it runs.
        leaf.promise().wait = {};
        leaf.resume();
        // Asks the outer routine, not the leaf, whose frame may be gone once its parent has moved
        // on.
        if (e->routine.IsDone()) e->stopped = true;
    }
    _inEndOfFrame = false;
    _depth--;
    if (_depth == 0) Compact();
}

void RoutineScheduler::Compact() {
    // Most walks end none (and the partition below takes a buffer each time).
    if (std::none_of(_entries.begin(), _entries.end(),
                     [](const std::unique_ptr<Entry>& e) { return e->stopped; }))
        return;
    // Moving the finished entries out first: destroying a routine may start or stop others.
    std::vector<std::unique_ptr<Entry>> dead;
    // The stable form keeps survivors in the order they were started, which is the order they are
    // resumed in.
    auto it = std::stable_partition(_entries.begin(), _entries.end(),
                                    [](const std::unique_ptr<Entry>& e) { return !e->stopped; });
    for (auto d = it; d != _entries.end(); ++d) dead.push_back(std::move(*d));
    _entries.erase(it, _entries.end());
    dead.clear();
}

// Stopped entries can linger during a walk and are not counted.
std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (auto& e : _entries)
        if (!e->stopped) n++;
    return n;
}

void RoutineScheduler::Clear() {
    for (auto& e : _entries) e->stopped = true;
    if (_depth == 0) Compact();
}

}  // namespace hl
