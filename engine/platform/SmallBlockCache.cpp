// The game's operator new and delete: small blocks freed by a thread are kept on that thread for
// its next request of the same size class instead of going back to malloc.
//
// Loading content builds and frees tens of thousands of small blocks in bursts (JSON values and
// the map nodes of their objects, strings, objects and components of templates and their
// copies). glibc keeps only 7 freed blocks of a size at hand per thread; the rest go through its
// slower bins and are merged and split again, which cost about a tenth of a headless round.
// Here a freed block of up to 512 bytes goes on the list of its 16-byte class, and a request
// takes the head of its class's list, or asks malloc for the whole class size. Every block on the
// list of class c holds at least 16*c bytes: a sized delete names the class new gave the block;
// an unsized one reads the block's usable size from malloc (the class size plus malloc's header),
// which never names a larger class than the block holds.
//
// Blocks stay with the thread that freed them. When a thread other than the main one ends, its
// lists go back to malloc; the main thread's are left to the end of the process. Sanitizer
// builds keep the runtime's own new and delete, so every block is checked as before.
#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HL_SMALL_BLOCK_CACHE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define HL_SMALL_BLOCK_CACHE 0
#endif
#endif
#ifndef HL_SMALL_BLOCK_CACHE
#define HL_SMALL_BLOCK_CACHE 1
#endif

#if HL_SMALL_BLOCK_CACHE

namespace {

constexpr std::size_t _constClassBytes = 16;
constexpr std::size_t _constLargestCached = 512;
constexpr std::size_t _constClasses = _constLargestCached / _constClassBytes;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data, so reaching it costs no initialisation check.
struct ThreadLists {
    FreeBlock* heads[_constClasses + 1];
    bool isDrainArmed;
    bool isClosed;  // the thread is ending: blocks go straight back to malloc
};
thread_local ThreadLists tLists __attribute__((tls_model("initial-exec")));

// Gives a thread's blocks back to malloc when the thread ends (armed on its first cached block).
struct ThreadDrain {
    void Arm() {}
    ~ThreadDrain() {
        tLists.isClosed = true;
        if (getpid() == gettid()) return;  // the process is ending
        for (FreeBlock*& head : tLists.heads)
            while (FreeBlock* b = head) {
                head = b->next;
                std::free(b);
            }
    }
};
thread_local ThreadDrain tDrain;

inline std::size_t ClassOf(std::size_t bytes) { return (bytes + _constClassBytes - 1) / _constClassBytes; }
inline bool IsCachedSize(std::size_t bytes) { return bytes - 1 < _constLargestCached; }

void* Take(std::size_t bytes) {
    if (IsCachedSize(bytes)) {
        const std::size_t c = ClassOf(bytes);
        if (FreeBlock* b = tLists.heads[c]) {
            tLists.heads[c] = b->next;
            return b;
        }
        bytes = c * _constClassBytes;
    }
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
}

// Puts a block that holds at least c * _constClassBytes bytes on the list of class c.
void Keep(void* p, std::size_t c) {
    ThreadLists& t = tLists;
    if (t.isClosed) return std::free(p);
    if (!t.isDrainArmed) {
        t.isDrainArmed = true;
        tDrain.Arm();
    }
    FreeBlock* b = static_cast<FreeBlock*>(p);
    b->next = t.heads[c];
    t.heads[c] = b;
}

// A block freed without its size goes by the size malloc gave it.
void Release(void* p) {
    const std::size_t c = malloc_usable_size(p) / _constClassBytes;
    if (c >= 1 && c <= _constClasses) return Keep(p, c);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t bytes) { return Take(bytes); }

void operator delete(void* p) noexcept {
    if (p) Release(p);
}

// Every block of up to 512 bytes that new handed out was asked of malloc at its whole class
// size, so the size the caller gives names its class (a smaller one when an object is deleted
// through a base without a virtual destructor, which is still safe).
void operator delete(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (IsCachedSize(bytes)) return Keep(p, ClassOf(bytes));
    std::free(p);
}

#endif
