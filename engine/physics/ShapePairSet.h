#pragma once
// A set of unordered shape pairs, asked hundreds of thousands of times a second by the kinematic
// contact pass ("do these two shapes touch already?"). Open addressing with linear probing in one
// flat table; erasing shifts the following entries back, so the table never fills with
// tombstones. Only looked up, never walked: the addresses it hashes order nothing.
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hl {

class ShapePairSet {
public:
    bool Contains(const b2Fixture* f, const b2Fixture* g) const {
        if (_count == 0) return false;
        Key k = KeyOf(f, g);
        for (std::size_t i = Home(k);; i = (i + 1) & _mask) {
            const Key& slot = _slots[i];
            if (slot.x == k.x && slot.y == k.y) return true;
            if (!slot.x) return false;
        }
    }
    void Insert(const b2Fixture* f, const b2Fixture* g) {
        if ((_count + 1) * 2 > _slots.size()) Grow();
        Key k = KeyOf(f, g);
        std::size_t i = Home(k);
        for (; _slots[i].x; i = (i + 1) & _mask)
            if (_slots[i].x == k.x && _slots[i].y == k.y) return;
        _slots[i] = k;
        _count++;
    }
    void Erase(const b2Fixture* f, const b2Fixture* g) {
        if (_count == 0) return;
        Key k = KeyOf(f, g);
        std::size_t i = Home(k);
        for (; _slots[i].x; i = (i + 1) & _mask)
            if (_slots[i].x == k.x && _slots[i].y == k.y) break;
        if (!_slots[i].x) return;
        // Close the gap: move back every later entry of the run that may live at or before i.
        for (std::size_t j = (i + 1) & _mask; _slots[j].x; j = (j + 1) & _mask) {
            std::size_t home = Home(_slots[j]);
            bool reachable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
            if (reachable) {
                _slots[i] = _slots[j];
                i = j;
            }
        }
        _slots[i] = Key{};
        _count--;
    }
    void Clear() {
        _slots.clear();
        _mask = 0;
        _count = 0;
    }
    std::size_t size() const { return _count; }

private:
    struct Key {
        const b2Fixture* x = nullptr;  // the lower address; null marks a free slot
        const b2Fixture* y = nullptr;
    };
    static Key KeyOf(const b2Fixture* f, const b2Fixture* g) { return f < g ? Key{f, g} : Key{g, f}; }
    std::size_t Home(const Key& k) const {
        auto h = (reinterpret_cast<std::uintptr_t>(k.x) ^ (reinterpret_cast<std::uintptr_t>(k.y) << 1)) *
                 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 32) & _mask;
    }
    void Grow() {
        std::vector<Key> old;
        old.swap(_slots);
        _slots.assign(old.empty() ? 64 : old.size() * 2, Key{});
        _mask = _slots.size() - 1;
        _count = 0;
        for (const Key& k : old)
            if (k.x) Insert(k.x, k.y);
    }

    std::vector<Key> _slots;  // a power of two long, at most half full
    std::size_t _mask = 0;
    std::size_t _count = 0;
};

}  // namespace hl
