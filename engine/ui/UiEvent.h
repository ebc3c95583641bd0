#pragma once
// A UI event with listeners added at run time (a button's onClick, an input field's
// onEndEdit): AddListener returns an id for RemoveListener; RemoveAllListeners clears it.
// Listeners may add or remove listeners while the event is raised. A copy (a widget cloned by
// Instantiate) starts without listeners, so templates never share their copies' actions.
//
// A listener that calls into a component is added with its owner, AddListener(this, ...): it is
// tied to the owner's lifetime, never called once the owner is destroyed and dropped at the
// next raise, so a presenter that dies before its buttons leaves nothing dangling.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"

namespace hl {

template <typename... Args>
class UiEvent {
public:
    using Callback = std::function<void(Args...)>;
    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) {
        RemoveAllListeners();
        return *this;
    }

    // For listeners that keep no pointer to an object that may die first.
    std::uint64_t AddListener(Callback callback) { return _event.AddListener(std::move(callback)); }
    // Tied to the owner's lifetime (an object or component, anything with a Life()).
    template <typename Owner>
    std::uint64_t AddListener(const Owner* owner, Callback callback) {
        LifePtr life = owner->Life();
        std::uint64_t id = _event.AddListener([life, callback = std::move(callback)](Args... args) {
            if (life->alive) callback(args...);
        });
        _owned.emplace_back(id, std::move(life));
        return id;
    }
    void RemoveListener(std::uint64_t id) {
        _event.RemoveListener(id);
        std::erase_if(_owned, [id](const auto& o) { return o.first == id; });
    }
    void RemoveAllListeners() {
        _event.Clear();
        _owned.clear();
    }
    std::size_t ListenerCount() const { return _event.ListenerCount(); }
    void Invoke(Args... args) {
        DropDeadOwners();
        _event.Raise(args...);
    }

private:
    void DropDeadOwners() {
        for (std::size_t i = 0; i < _owned.size();) {
            if (_owned[i].second->alive) {
                ++i;
                continue;
            }
            _event.RemoveListener(_owned[i].first);
            _owned.erase(_owned.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    StaticEvent<Args...> _event;
    std::vector<std::pair<std::uint64_t, LifePtr>> _owned;  // listeners tied to an owner
};

}  // namespace hl
