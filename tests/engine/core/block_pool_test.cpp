// The block pool behind scene objects: blocks made one after another lie side by side, freed
// blocks come back, and many threads may allocate at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/detail/block_pool.h"

using engine::detail::BlockPool;

TEST(BlockPool, BlocksAreLineAlignedAdjacentAndReused) {
    BlockPool pool(100);
    // 100 bytes round up to two 64-byte lines.
    EXPECT_EQ(pool.blockSize(), 128u);
    std::vector<char*> blocks;
    for (int i = 0; i < 5000; ++i) blocks.push_back(static_cast<char*>(pool.Allocate()));  // several slabs
    for (char* b : blocks) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 64, 0u);
    EXPECT_EQ(blocks[1] - blocks[0], 128);
    EXPECT_EQ(std::set<char*>(blocks.begin(), blocks.end()).size(), blocks.size());
    // The fill value differs between neighbours, so a block running into the next would have its
    // last byte overwritten and fail the check below.
    for (int i = 0; i < 5000; ++i) std::fill_n(blocks[i], 128, static_cast<char>(i));  // no block overlaps another
    for (int i = 0; i < 5000; ++i) EXPECT_EQ(blocks[i][127], static_cast<char>(i));
    pool.Free(blocks[10]);
    pool.Free(blocks[20]);
    // Freed blocks come back last in, first out: 20 was freed after 10, so it is handed out first.
    EXPECT_EQ(pool.Allocate(), blocks[20]);
    EXPECT_EQ(pool.Allocate(), blocks[10]);
}

TEST(BlockPool, ThreadsAllocateDistinctBlocks) {
    BlockPool pool(48);
    // Sized before the threads start, because each thread holds a reference to its own element and
    // growth would move them.
    std::vector<std::vector<void*>> got(4);
    std::vector<std::thread> threads;
    for (auto& mine : got) {
        threads.emplace_back([&pool, &mine] {
            for (int i = 0; i < 2000; ++i) {
                mine.push_back(pool.Allocate());
                // Frees 667 of each thread's 2000 blocks while the others allocate, leaving 1333
                // per thread.
                if (i % 3 == 0) {
                    pool.Free(mine.back());
                    mine.pop_back();
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    std::set<void*> all;
    size_t count = 0;
    for (const auto& mine : got) {
        all.insert(mine.begin(), mine.end());
        count += mine.size();
    }
    // A block held twice would collapse in the set and make it smaller than the 5332 pointers
    // counted.
    EXPECT_EQ(all.size(), count);
}
