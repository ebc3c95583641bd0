/*
 * Collects pointer events as they arrive and turns them into a list of touches that stays fixed
 * for a whole frame. The queue functions only append; BeginFrame drops finished touches, then
 * applies events in order. It may stop early and leave the rest for the next frame, so that short
 * taps and quick repeats stay visible to code that polls once per frame.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <deque>

namespace hl {
namespace {
enum class EventKind { Down, Move, Up, Cancel };
struct PointerEvent {
    EventKind kind;
    std::int64_t id;
    Vec2 pos;
};
struct State {
    std::deque<PointerEvent> queue;
    std::vector<Touch> touches;
    // The first collects presses between frames, the second is what the current frame reads;
    // several presses before one frame count as one.
    bool backQueued = false, backDown = false;
    int width = 540, height = 960;
};
State& S() {
    static State s;
    return s;
}
// The pointer is into the vector, so adding or erasing a touch invalidates it; BeginFrame looks it
// up anew for each event.
Touch* FindTouch(std::int64_t id) {
    for (auto& t : S().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    // The default touch returned here has phase Began, so callers should bound the index by
    // touchCount.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[index];
}

void Input::QueueDown(std::int64_t id, Vec2 p) { S().queue.push_back({EventKind::Down, id, p}); }
void Input::QueueMove(std::int64_t id, Vec2 p) { S().queue.push_back({EventKind::Move, id, p}); }
void Input::QueueUp(std::int64_t id, Vec2 p) { S().queue.push_back({EventKind::Up, id, p}); }
void Input::QueueCancel(std::int64_t id) { S().queue.push_back({EventKind::Cancel, id, {}}); }
void Input::QueueBack() { S().backQueued = true; }
bool Input::GetKeyDownBack() { return S().backDown; }

void Input::BeginFrame() {
    State& s = S();
    s.backDown = s.backQueued;
    s.backQueued = false;
    // Touches that ended last frame are gone; the others start the frame stationary.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended ||
                                              t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (auto& t : s.touches) t.phase = TouchPhase::Stationary;
    std::vector<std::int64_t> begunThisFrame;
    while (!s.queue.empty()) {
        PointerEvent e = s.queue.front();
        Touch* t = FindTouch(e.id);
        // With Down and Up of id 7 queued together, this frame shows Began and the next Ended.
        // Stopping holds back events of other fingers too, which keeps the arrival order.
        bool justBegan = std::find(begunThisFrame.begin(), begunThisFrame.end(), e.id) !=
                         begunThisFrame.end();
        // One frame shows a touch beginning; its end waits for the next frame, so a tap is seen.
        if ((e.kind == EventKind::Up || e.kind == EventKind::Cancel) && justBegan) break;
        if (e.kind == EventKind::Down && t) break;  // previous touch of this id still ending
        s.queue.pop_front();
        switch (e.kind) {
            case EventKind::Down:
                s.touches.push_back({e.id, e.pos, TouchPhase::Began});
                begunThisFrame.push_back(e.id);
                break;
            case EventKind::Move:
                // Moves of an id without a touch are dropped.
                if (t) {
                    // A touch that moves in its first frame stays Began, so its start is not
                    // hidden; the position is updated either way.
                    if (!(t->position == e.pos) && t->phase != TouchPhase::Began)
                        t->phase = TouchPhase::Moved;
                    t->position = e.pos;
                }
                break;
            case EventKind::Up:
                if (t) {
                    t->position = e.pos;
                    t->phase = TouchPhase::Ended;
                }
                break;
            case EventKind::Cancel:
                if (t) t->phase = TouchPhase::Canceled;
                break;
        }
    }
}

// The screen size is left as it is.
void Input::Reset() {
    State& s = S();
    s.queue.clear();
    s.touches.clear();
    s.backQueued = s.backDown = false;
}

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
void Screen::SetSize(int w, int h) {
    // At least 1, so a ratio of the two sides never divides by zero.
    S().width = std::max(1, w);
    S().height = std::max(1, h);
}

}  // namespace hl
