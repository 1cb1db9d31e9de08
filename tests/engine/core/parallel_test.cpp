/*
 * Checks that a parallel loop runs each index once and returns after all its work is done, also
 * when loops are nested or started from several threads at once. The bodies count in atomics,
 * since they may run at the same time.
 */
#include "engine/core/parallel.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(ParallelForTest, RunsEveryIndexExactlyOnceWhateverTheCount) {
    for (size_t count : {0u, 1u, 2u, 7u, 1000u, 100000u}) {
        std::vector<std::atomic<int>> runs(count);
        engine::ParallelFor(count, [&](size_t i) { runs[i]++; });
        for (size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << "index " << i << " of " << count;
    }
}

TEST(ParallelForTest, WorkNestedInsideABodyFinishesBeforeTheBodyReturns) {
    std::vector<std::atomic<int>> cells(64 * 64);
    std::atomic<int> rowsComplete{0};
    engine::ParallelFor(64, [&](size_t row) {
        engine::ParallelFor(64, [&](size_t column) { cells[row * 64 + column]++; });
        bool whole = true;
        // Read straight after the inner loop: a cell still waiting to run would be 0 and leave the
        // row uncounted.
        for (size_t c = 0; c < 64; ++c) whole = whole && cells[row * 64 + c].load() == 1;
        if (whole) rowsComplete++;
    });
    EXPECT_EQ(rowsComplete.load(), 64);
}

TEST(ParallelForTest, CallersOnSeveralThreadsEachGetTheirWholeResult) {
    constexpr int kCallers = 4, kCalls = 50, kCount = 300;
    std::vector<long> totals(kCallers, 0);
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c) {
        callers.emplace_back([&, c] {
            for (int call = 0; call < kCalls; ++call) {
                std::atomic<long> sum{0};
                engine::ParallelFor(kCount, [&](size_t i) { sum += static_cast<long>(i); });
                // Each caller adds to its own slot, and the slots are read after the joins.
                totals[c] += sum.load();
            }
        });
    }
    for (std::thread& t : callers) t.join();
    // One call sums 0 to 299, which is 44850, so 50 calls give 2242500.
    for (long total : totals) EXPECT_EQ(total, kCalls * (kCount * (kCount - 1) / 2));
}

}  // namespace
