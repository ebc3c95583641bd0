#pragma once
// Multicast events ("static events" of the game).
//
// The listener list is copy-on-write: Raise() walks a snapshot, so listeners may add or remove
// listeners (themselves included) while the event is raised. A listener added during a raise is
// first called by the next raise; a listener removed during a raise is not called any more, even
// if the snapshot still holds it. An event without listeners is not raised at all.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace hl {

class Subscription;

class EventBase {
public:
    virtual ~EventBase() = default;
    virtual void RemoveListener(std::uint64_t id) = 0;
};

template <typename... Args>
class StaticEvent : public EventBase {
public:
    using Callback = std::function<void(Args...)>;

    std::uint64_t AddListener(Callback cb) {
        auto next = std::make_shared<List>(_listeners ? *_listeners : List{});
        std::uint64_t id = ++_nextId;
        next->push_back({id, std::make_shared<Entry>(Entry{std::move(cb), true})});
        _listeners = std::move(next);
        return id;
    }

    void RemoveListener(std::uint64_t id) override {
        if (!_listeners) return;
        auto next = std::make_shared<List>();
        for (auto& item : *_listeners) {
            if (item.first == id)
                item.second->live = false;
            else
                next->push_back(item);
        }
        _listeners = next->empty() ? nullptr : std::move(next);
    }

    bool HasListeners() const { return _listeners && !_listeners->empty(); }
    std::size_t ListenerCount() const { return _listeners ? _listeners->size() : 0; }

    void Raise(Args... args) const {
        if (!HasListeners()) return;
        auto snapshot = _listeners;  // keeps the list alive while listeners change it
        for (auto& item : *snapshot) {
            if (item.second->live) item.second->callback(args...);
        }
    }

    // Adds a listener that is removed when the returned subscription goes away.
    Subscription Subscribe(Callback cb);

    void Clear() { _listeners = nullptr; }

private:
    struct Entry {
        Callback callback;
        bool live;
    };
    using List = std::vector<std::pair<std::uint64_t, std::shared_ptr<Entry>>>;
    std::shared_ptr<const List> _listeners;
    std::uint64_t _nextId = 0;
};

// Owns one listener registration; removing it on destruction. Copies start empty, so a component
// cloned by Instantiate does not share its template's registrations.
class Subscription {
public:
    Subscription() = default;
    Subscription(EventBase* ev, std::uint64_t id) : _event(ev), _id(id) {}
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) {
        Reset();
        return *this;
    }
    Subscription(Subscription&& o) noexcept : _event(o._event), _id(o._id) { o._event = nullptr; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _event = o._event;
            _id = o._id;
            o._event = nullptr;
        }
        return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
        if (_event) _event->RemoveListener(_id);
        _event = nullptr;
    }
    bool IsActive() const { return _event != nullptr; }

private:
    EventBase* _event = nullptr;
    std::uint64_t _id = 0;
};

template <typename... Args>
Subscription StaticEvent<Args...>::Subscribe(Callback cb) {
    return Subscription(this, AddListener(std::move(cb)));
}

// Holds several subscriptions of one component; cleared when the component is destroyed.
class SubscriptionSet {
public:
    template <typename Ev, typename Cb>
    void Add(Ev& ev, Cb&& cb) {
        _subs.push_back(ev.Subscribe(std::forward<Cb>(cb)));
    }
    void Clear() { _subs.clear(); }
    SubscriptionSet() = default;
    SubscriptionSet(const SubscriptionSet&) {}
    SubscriptionSet& operator=(const SubscriptionSet&) {
        _subs.clear();
        return *this;
    }

private:
    std::vector<Subscription> _subs;
};

}  // namespace hl
