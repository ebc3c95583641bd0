// The game's operator new keeps small freed blocks for the next request of their size: every
// block it hands out must still hold what was asked, however blocks of other sizes were freed
// before (sized, unsized, as arrays), and a thread that ends gives what it kept back to malloc.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <new>
#include <thread>
#include <vector>

namespace hl {
namespace {

enum class FreedBy { Sized, Unsized, Array };

void Free(void* p, std::size_t bytes, FreedBy how) {
    switch (how) {
        case FreedBy::Sized: ::operator delete(p, bytes); break;
        case FreedBy::Unsized: ::operator delete(p); break;
        case FreedBy::Array: ::operator delete[](p); break;
    }
}

TEST(SmallBlockCacheTest, EveryBlockHoldsWhatWasAskedWhateverWasFreedBefore) {
    const FreedBy ways[] = {FreedBy::Sized, FreedBy::Unsized, FreedBy::Array};
    for (FreedBy how : ways) {
        // Every size up to past the largest kept, freed one way, then asked for again in the
        // opposite order, so most requests meet blocks freed at another size of their class.
        std::vector<void*> blocks;
        for (std::size_t bytes = 0; bytes <= 600; ++bytes)
            blocks.push_back(how == FreedBy::Array ? ::operator new[](bytes) : ::operator new(bytes));
        for (std::size_t bytes = 0; bytes <= 600; ++bytes) Free(blocks[bytes], bytes, how);
        for (std::size_t bytes = 600 + 1; bytes-- > 0;) {
            void* p = ::operator new(bytes);
            ASSERT_GE(malloc_usable_size(p), bytes) << "asked for " << bytes;
            blocks[bytes] = p;
        }
        for (std::size_t bytes = 0; bytes <= 600; ++bytes) ::operator delete(blocks[bytes], bytes);
    }
}

TEST(SmallBlockCacheTest, AThreadThatEndsGivesItsBlocksBack) {
    constexpr int kBlocks = 20000;
    auto churn = [] {
        std::vector<void*> blocks(kBlocks);
        for (void*& p : blocks) p = ::operator new(48);
        for (void* p : blocks) ::operator delete(p, 48);
    };
    std::thread(churn).join();  // the first thread's arena and lists are set up
    const std::size_t before = mallinfo2().uordblks;
    for (int round = 0; round < 5; ++round) std::thread(churn).join();
    const std::size_t after = mallinfo2().uordblks;
    // Kept after each thread, five rounds would hold 5 * 20000 * 64 bytes (6.4 MB) more.
    EXPECT_LT(after, before + std::size_t{kBlocks} * 64) << before << " -> " << after;
}

}  // namespace
}  // namespace hl
