/*
 * Checks that a named lock has one holder at a time, that different names do not block each other,
 * and that destroying the holder frees its name.
 */
#include "platform/testsupport/test_paths.h"
#include "widener/core/single_instance.h"

#include <gtest/gtest.h>

namespace {

TEST(SingleInstanceLock, OneHolderPerNameUntilReleased) {
    TempFolder runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    EXPECT_EQ(SingleInstanceLock::lockPath("tavimor"), runtime.file("tavimor.lock"));
    {
        SingleInstanceLock first("tavimor");
        EXPECT_TRUE(first.acquired());
        SingleInstanceLock second("tavimor");
        EXPECT_FALSE(second.acquired());
        SingleInstanceLock other("kalvenna");
        EXPECT_TRUE(other.acquired());
    }
    // The first holder was destroyed at the closing brace, so the name can be taken again.
    SingleInstanceLock again("tavimor");
    EXPECT_TRUE(again.acquired());
    qunsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
