// The order of the exits when shapes go just before their body's type changes.
//
// Box2D ends the contacts of removed shapes as they go, and the type change ends the rest of the
// body's contacts in its contact-list order. Changing the type first would have ended all of
// them in that list order, and exits are reported in the order pairs end, so the exits queued
// meanwhile are sorted back into that order.
#include <algorithm>
#include <map>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/platform/Log.h"

namespace hl {

void ContactTracker::BeginExitOrder(b2Body* body) {
    _exitOrder.clear();
    // Box2D reports the end of touching contacts only.
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        b2Contact* c = edge->contact;
        if (!c->IsTouching()) continue;
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (a && b) _exitOrder.push_back(KeyOf(a, b));
    }
    _exitOrderStart = _late.size();
    _isOrderingExits = true;
}

void ContactTracker::EndExitOrder() {
    if (!_isOrderingExits) return;
    _isOrderingExits = false;
    if (_late.size() < _exitOrderStart) {
        Log::Error("ContactTracker: exits were delivered during a release; their order stays");
        return;
    }
    // A pair ends with the last of its contacts in the list; pairs the list does not hold end
    // after all of them, as they did (the removal ends them after the type change).
    std::map<PairKey, std::size_t> endsAt;
    for (std::size_t i = 0; i < _exitOrder.size(); ++i) endsAt[_exitOrder[i]] = i;
    struct Group {
        std::size_t rank, first, count;
    };
    std::vector<Group> groups;
    for (std::size_t i = _exitOrderStart; i < _late.size();) {
        // A begin nobody heard yet goes out right before its exit.
        bool withBegin = _late[i].kind == EventKind::Enter && i + 1 < _late.size() &&
                         _late[i + 1].a.GetUnchecked() == _late[i].a.GetUnchecked() &&
                         _late[i + 1].b.GetUnchecked() == _late[i].b.GetUnchecked();
        std::size_t count = withBegin ? 2 : 1;
        const Event& exit = _late[i + count - 1];
        auto it = endsAt.find(KeyOf(exit.a.GetUnchecked(), exit.b.GetUnchecked()));
        groups.push_back({it != endsAt.end() ? it->second : _exitOrder.size(), i, count});
        i += count;
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& x, const Group& y) { return x.rank < y.rank; });
    std::vector<Event> sorted;
    sorted.reserve(_late.size() - _exitOrderStart);
    for (const Group& g : groups)
        for (std::size_t k = 0; k < g.count; ++k) sorted.push_back(std::move(_late[g.first + k]));
    std::move(sorted.begin(), sorted.end(), _late.begin() + _exitOrderStart);
    _exitOrder.clear();
}

}  // namespace hl
