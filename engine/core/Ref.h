#pragma once
// Handles to engine objects that know when their target has been destroyed.
//
// Every GameObject and Component owns a LifeToken. A Ref keeps the token alive (not the target),
// so after the target is destroyed the Ref reads as empty instead of dangling. This is how bees
// keep their pet, routines keep their owner and UI keeps its widgets without raw pointers.
#include <memory>

namespace hl {

struct LifeToken {
    bool alive = true;
};
using LifePtr = std::shared_ptr<LifeToken>;

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <typename U>
    Ref(const Ref<U>& other) : _target(other.GetUnchecked()), _token(other.Token()) {}

    void Reset(T* target = nullptr) {
        _target = target;
        _token = target ? target->Life() : nullptr;
    }
    T* Get() const { return (_token && _token->alive) ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    T* GetUnchecked() const { return _target; }
    const LifePtr& Token() const { return _token; }

private:
    T* _target = nullptr;
    LifePtr _token;
};

// Wraps run-time state that must not travel with a copy (an Instantiate clones components with
// their copy constructor; native handles, subscriptions and caches start fresh in the copy).
template <typename T>
struct Transient {
    T value{};
    Transient() = default;
    Transient(const T& v) : value(v) {}
    Transient(const Transient&) : value{} {}
    Transient& operator=(const Transient&) {
        value = T{};
        return *this;
    }
    Transient& operator=(const T& v) {
        value = v;
        return *this;
    }
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
    operator T&() { return value; }
    operator const T&() const { return value; }
};

}  // namespace hl
