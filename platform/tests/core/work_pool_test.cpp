#include "platform/core/errors.h"
#include "platform/core/work_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

TEST(WorkPool, SlicesCoverEveryIndexOnceAndAFailureReachesTheCaller) {
    WorkPool pool(3);
    for (int count : {1, 2, 4, 1000}) {
        std::vector<std::atomic<int>> seen(static_cast<std::size_t>(count));
        pool.for_slices(count, [&](int b, int e) {
            for (int i = b; i < e; ++i) ++seen[static_cast<std::size_t>(i)];
        });
        for (int i = 0; i < count; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], 1) << count << ": " << i;
    }
    // A slice that fails, on a worker or on the calling thread: the call ends with its
    // error once every other slice is done, and the pool serves the next call.
    for (int failing : {0, 999}) {
        std::atomic<int> done{0};
        EXPECT_THROW(pool.for_slices(1000,
                                     [&](int b, int e) {
                                         if (b <= failing && failing < e) throw PlatformError("slice");
                                         done += e - b;
                                     }),
                     PlatformError);
        EXPECT_EQ(done, 750) << failing;
    }
    std::atomic<int> after{0};
    pool.for_slices(8, [&](int b, int e) { after += e - b; });
    EXPECT_EQ(after, 8);
}

}  // namespace
