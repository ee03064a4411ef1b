// The session table without a server.
#include "publish/core/http_session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

// Ids come back in the order of the header, repeated names included, with blanks and quotes around
// the value removed. A name without an equals sign yields nothing.
TEST(SessionIds, FoundInACookieHeader) {
    const struct {
        const char* header;
        std::vector<std::string_view> ids;
    } cases[] = {
        {"IDHTTPSESSIONID=abc", {"abc"}},
        {"a=1; IDHTTPSESSIONID=abc; b=2", {"abc"}},
        {" IDHTTPSESSIONID = \"abc\" ;", {"abc"}},
        {"IDHTTPSESSIONID=x;IDHTTPSESSIONID=y", {"x", "y"}},
        {"idhttpsessionid=abc; XIDHTTPSESSIONID=d; IDHTTPSESSIONIDX=e", {}},  // names are exact
        {"IDHTTPSESSIONID", {}},
        {"", {}},
        {";;", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(session_ids_in(c.header), c.ids) << c.header;
}

TEST(SessionIds, NewIdsAre128RandomBitsInHexadecimal) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string id = new_session_id();
        // 32 hexadecimal digits of 4 bits each make the 128 bits.
        ASSERT_EQ(id.size(), 32u);
        ASSERT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

// admit() returns an empty string when one of the ids presented is live, which also marks it as
// just used; otherwise it starts a session and returns the new id.
TEST(SessionTable, BeyondItsCapacityTheLeastRecentlyUsedGoes) {
    SessionTable t(std::chrono::minutes(10), {}, 2);
    const std::string a = t.admit({}), b = t.admit({});
    EXPECT_EQ(t.admit({a}), "");  // b is now the least recently used
    const std::string c = t.admit({});
    EXPECT_EQ(t.size(), 2u);
    EXPECT_EQ(t.admit({a}), "");
    EXPECT_EQ(t.admit({c}), "");
    // Checked last because it starts a new session, which pushes another one out of the full
    // table.
    EXPECT_NE(t.admit({b}), "");
}

TEST(SessionTable, ALargeTableKeepsToItsCapacityAndItsLatestSessions) {
    SessionTable t(std::chrono::minutes(10), {}, 4096);
    std::vector<std::string> ids;
    for (int i = 0; i < 10000; ++i) ids.push_back(t.admit({}));
    EXPECT_EQ(t.size(), 4096u);
    // Spread over the shards, the latest hundred are nowhere near any shard's oldest.
    for (int i = 9900; i < 10000; ++i) EXPECT_EQ(t.admit({ids[i]}), "") << i;
    EXPECT_NE(t.admit({ids[0]}), "");
    EXPECT_NE(t.admit({"not an id"}), "");
}

// 8 threads times 500 sessions make 4000, far below the capacity, so nothing may be pushed out.
// The second admit() must recognise the id and add nothing, or the final size would differ.
TEST(SessionTable, ConnectionsOnManyThreads) {
    SessionTable t(std::chrono::minutes(10), {}, 100000);
    std::atomic<int> lost{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            for (int k = 0; k < 500; ++k) {
                const std::string id = t.admit({});
                if (id.empty() || !t.admit({id}).empty()) ++lost;
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(t.size(), 4000u);
}

}  // namespace
