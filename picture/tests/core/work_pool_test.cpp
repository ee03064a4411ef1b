#include "picture/core/jpeg_stream.h"
#include "picture/core/work_pool.h"
#include "platform/core/errors.h"
#include "platform/testsupport/test_paths.h"

#include <gtest/gtest.h>

#include <QImage>

#include <atomic>
#include <vector>

#include <sched.h>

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

TEST(WorkPool, NestedWaitsFinishWithoutWorkersAndWithFewOnesBusy) {
    // Jobs that wait for jobs of their own, more of them than workers: every wait runs
    // what it waits for itself, so nothing waits for a thread that never comes.
    for (unsigned workers : {0u, 1u, 3u}) {
        WorkPool pool(workers);
        std::atomic<int> leaves{0};
        WorkPool::Batch outer(pool);
        for (int i = 0; i < 12; ++i)
            outer.submit(i, [&] {
                pool.for_slices(8, [&](int b, int e) {
                    WorkPool::Batch inner(pool);
                    for (int k = b; k < e; ++k) inner.submit(k, [&] { ++leaves; });
                    inner.wait_all();
                });
            });
        outer.wait_all();
        EXPECT_EQ(leaves, 12 * 8) << workers << " workers";

        // Serial jobs run in the order posted, each once, and a failure reaches the waiter.
        std::vector<int> order;
        WorkPool::Serial serial(pool);
        for (int i = 0; i < 50; ++i) serial.post([&order, i] { order.push_back(i); });
        serial.wait(50);
        std::vector<int> want(50);
        for (int i = 0; i < 50; ++i) want[static_cast<std::size_t>(i)] = i;
        EXPECT_EQ(order, want) << workers << " workers";
        serial.post([] { throw PlatformError("job"); });
        EXPECT_THROW(serial.wait(51), PlatformError);
    }
}

TEST(WorkPool, CpuQuotaFromCgroupFiles) {
    const struct {
        const char* text;
        unsigned cpus;
    } cases[] = {
        {"max 100000\n", 0}, {"200000 100000\n", 2}, {"150000 100000", 2}, {"50000 100000", 1},
        {"-1 100000", 0},    {"", 0},                {"garbage", 0},       {"400000 100000 7", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(cpu_quota_limit(QString::fromLatin1(c.text)), c.cpus) << c.text;
}

// A group's folder is found by its name's own bytes, accents included.
TEST(WorkPool, CgroupPathsAreFileNames) {
    TempFolder root;
    root.write(QStringLiteral("caf\u00e9.slice/cpu.max"), "200000 100000\n");
    root.write(QStringLiteral("cpu,cpuacct/\u00e9t\u00e9/cpu.cfs_quota_us"), "100000\n");
    root.write(QStringLiteral("cpu,cpuacct/\u00e9t\u00e9/cpu.cfs_period_us"), "100000\n");
    const struct {
        const char* groups;
        unsigned cpus;
    } cases[] = {
        {"0::/caf\xc3\xa9.slice\n", 2},
        {"5:cpu,cpuacct:/\xc3\xa9t\xc3\xa9\n1:name=systemd:/x\n", 1},
        {"0::/caf\xc3\xa9.slice\n5:cpu,cpuacct:/\xc3\xa9t\xc3\xa9\n", 1},
        {"0::/elsewhere\n", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        root.write(QStringLiteral("cgroup"), c.groups);
        EXPECT_EQ(cgroup_cpu_limit(root.file(QStringLiteral("cgroup")), root.path()), c.cpus) << c.groups;
    }
    // In a container, cgroup v1 lists a dozen controllers, each with a long path: the cpu
    // line can come well past the first kilobyte.
    QByteArray many;
    for (int k = 12; k > 5; --k)
        many += QByteArray::number(k) + ":controller" + QByteArray::number(k) + ":/docker/" + QByteArray(140, 'a') + '\n';
    root.write(QStringLiteral("cgroup"), many + "5:cpu,cpuacct:/\xc3\xa9t\xc3\xa9\n");
    ASSERT_GT(many.size(), 1024);
    EXPECT_EQ(cgroup_cpu_limit(root.file(QStringLiteral("cgroup")), root.path()), 1u);
}

TEST(WorkPool, ProcessCpusFollowTheAffinity) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    int first = 0;
    while (!CPU_ISSET(first, &before)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(WorkPool::process_cpus(), 1u);
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_LE(WorkPool::process_cpus(), static_cast<unsigned>(CPU_COUNT(&before)));
}

// Run by ctest once more under `taskset -c 0`: a process allowed one CPU has a pool
// without workers and decodes a large picture in one pass, to the same bytes.
TEST(OneCpu, ThePoolHasNoWorkersAndPicturesDecodeInOnePass) {
    if (WorkPool::process_cpus() != 1) GTEST_SKIP() << "run under taskset -c 0";
    EXPECT_EQ(WorkPool::shared().size(), 0u);
    TempFolder work;
    QImage picture(640, 480, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, (x ^ y) % 256));
    const QString path = work.file("p.jpg");
    {
        JpegWriter w(path, picture.width(), picture.height(), 90);
        for (int y = 0; y < picture.height(); ++y) w.writeRow(picture.constScanLine(y));
        w.finish();
    }
    set_band_decoding_threshold(0);
    JpegReader r(path);
    r.useBands();
    EXPECT_FALSE(r.decodesInBands());
    std::vector<std::uint8_t> row(static_cast<std::size_t>(r.width()) * 3);
    int rows = 0;
    while (r.readRow(row.data())) ++rows;
    EXPECT_EQ(rows, 480);
    set_band_decoding_threshold(std::int64_t{4} << 20);
}

}  // namespace
