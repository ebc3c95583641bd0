#pragma once
// A UI event with listeners added at run time (a button's onClick, an input field's
// onEndEdit): AddListener returns an id for RemoveListener; RemoveAllListeners clears it.
// Listeners may add or remove listeners while the event is raised. A copy (a widget cloned by
// Instantiate) starts without listeners, so templates never share their copies' actions.
#include <cstdint>
#include <functional>

#include "engine/core/StaticEvent.h"

namespace hl {

template <typename... Args>
class UiEvent {
public:
    using Callback = std::function<void(Args...)>;
    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) {
        _event.Clear();
        return *this;
    }

    std::uint64_t AddListener(Callback callback) { return _event.AddListener(std::move(callback)); }
    void RemoveListener(std::uint64_t id) { _event.RemoveListener(id); }
    void RemoveAllListeners() { _event.Clear(); }
    std::size_t ListenerCount() const { return _event.ListenerCount(); }
    void Invoke(Args... args) const { _event.Raise(args...); }

private:
    StaticEvent<Args...> _event;
};

}  // namespace hl
