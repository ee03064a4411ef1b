/*
 * Runs jobs from one queue that worker threads and waiting threads share. Batch::submit appends a
 * job; worker() takes the front one whatever its batch, while a waiting thread takes out jobs of
 * its own batch, and both hand them to execute(), which counts them as done. The queue and every
 * batch's counts and error are guarded by the pool's mutex, and jobs run without it. Serial has a
 * mutex of its own and keeps at most one drain job in its batch, which gives the order; for_slices
 * is a batch whose first slice the caller runs. The cgroup functions only serve to size the shared
 * pool.
 */
#include "picture/core/work_pool.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstdint>

#include <sched.h>

WorkPool::WorkPool(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { worker(); });
}

WorkPool::~WorkPool() {
    {
        // Set under the lock, so that a worker between testing stop_ and falling asleep cannot
        // miss the notification.
        std::lock_guard<std::mutex> l(m_);
        stop_ = true;
    }
    work_cv_.notify_all();
    for (auto& t : threads_) t.join();
}

WorkPool& WorkPool::shared() {
    // process_cpus() is at least 1, so the subtraction cannot wrap: 8 CPUs give 7 workers, 1 gives
    // none, 100 give 63.
    static WorkPool pool(std::min(process_cpus(), 64u) - 1);
    return pool;
}

unsigned cpu_quota_limit(const QString& text) {
    const QStringList parts = text.simplified().split(QLatin1Char(' '));
    // A file that could not be read arrives as empty text, which splits into one part and so means
    // no limit.
    if (parts.size() != 2) return 0;
    bool ok_q = false, ok_p = false;
    const long long quota = parts[0].toLongLong(&ok_q), period = parts[1].toLongLong(&ok_p);
    if (!ok_q || !ok_p || quota <= 0 || period <= 0) return 0;  // "max", -1: no limit
    // "150000 100000" gives 249999 / 100000 = 2. Rounding up keeps a small quota from becoming 0,
    // which stands for no limit.
    return static_cast<unsigned>(std::min<long long>((quota + period - 1) / period, 1 << 16));
}

namespace {

// A small file of the system's. /proc and /sys report no size, so it is read to its end,
// within a bound: a cgroup v1 list in a container runs past a kilobyte.
QByteArray read_small(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(64 << 10);
}

// The tightest quota of a control group and of the groups above it.
unsigned quota_along(const QString& root, QString path, bool v2) {
    unsigned least = 0;
    for (;;) {
        const QString dir = root + path;
        const unsigned limit =
            v2 ? cpu_quota_limit(QString::fromLatin1(read_small(dir + QStringLiteral("/cpu.max"))))
               : cpu_quota_limit(QString::fromLatin1(read_small(dir + QStringLiteral("/cpu.cfs_quota_us")).trimmed() + ' ' +
                                                     read_small(dir + QStringLiteral("/cpu.cfs_period_us")).trimmed()));
        if (limit && (!least || limit < least)) least = limit;
        if (path.isEmpty() || path == QLatin1String("/")) return least;
        // "/a/b" becomes "/a", then an empty path, which reads the files in root itself and ends
        // the loop.
        path = path.left(std::max(0, static_cast<int>(path.lastIndexOf(QLatin1Char('/')))));
    }
}

}  // namespace

unsigned cgroup_cpu_limit(const QString& proc_cgroup_file, const QString& root) {
    unsigned least = 0;
    for (const QByteArray& line : read_small(proc_cgroup_file).split('\n')) {
        // Only the first two colons separate fields, so a group's path may contain more. The empty
        // piece after the last newline has none and is skipped.
        const int a = static_cast<int>(line.indexOf(':')), b = static_cast<int>(line.indexOf(':', a + 1));
        if (a < 0 || b < 0) continue;
        const QString controllers = QString::fromLatin1(line.mid(a + 1, b - a - 1));
        const QString path = QFile::decodeName(line.mid(b + 1).trimmed());
        unsigned limit = 0;
        if (line.left(a) == "0" && controllers.isEmpty()) {
            limit = quota_along(root, path, true);
        } else if (controllers.split(QLatin1Char(',')).contains(QStringLiteral("cpu"))) {
            // The second mount is tried only when the first gave no limit.
            for (const QString& mount : {root + QStringLiteral("/cpu"), root + QStringLiteral("/cpu,cpuacct")})
                if (!limit) limit = quota_along(mount, path, false);
        }
        if (limit && (!least || limit < least)) least = limit;
    }
    return least;
}

unsigned WorkPool::process_cpus() {
    // hardware_concurrency() may return 0 when the count is unknown; the figure stands if the
    // affinity call fails.
    unsigned cpus = std::max(1u, std::thread::hardware_concurrency());
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) cpus = std::max(1, CPU_COUNT(&set));
    if (const unsigned limit = cgroup_cpu_limit(QStringLiteral("/proc/self/cgroup"), QStringLiteral("/sys/fs/cgroup")))
        cpus = std::min(cpus, limit);
    return std::max(1u, cpus);
}

// ---------------------------------------------------------------------------------------

WorkPool::Batch::Batch(WorkPool& pool, bool run_all) : pool_(pool), run_all_(run_all) {}

// Queued jobs are taken back from the counts, so total_ is then the number still running. Those
// refer to this batch, hence the wait.
WorkPool::Batch::~Batch() {
    std::unique_lock<std::mutex> l(pool_.m_);
    for (auto it = pool_.queue_.begin(); it != pool_.queue_.end();) {
        if (it->batch == this) {
            --pending_[static_cast<std::size_t>(it->index)];
            --total_;
            it = pool_.queue_.erase(it);
        } else {
            ++it;
        }
    }
    pool_.done_cv_.wait(l, [&] { return total_ == 0; });
}

void WorkPool::Batch::submit(int index, std::function<void()> job) {
    {
        std::lock_guard<std::mutex> l(pool_.m_);
        // Indices start at 0; a negative one means every index in wait() and idle().
        if (pending_.size() <= static_cast<std::size_t>(index)) pending_.resize(static_cast<std::size_t>(index) + 1, 0);
        ++pending_[static_cast<std::size_t>(index)];
        ++total_;
        pool_.queue_.push_back({this, index, std::move(job)});
    }
    pool_.work_cv_.notify_one();
}

// An index that never had a job counts as idle, so waiting for it returns at once.
bool WorkPool::Batch::idle(int index) const {
    if (index < 0) return total_ == 0;
    return static_cast<std::size_t>(index) >= pending_.size() || pending_[static_cast<std::size_t>(index)] == 0;
}

bool WorkPool::Batch::run_one() {
    std::unique_lock<std::mutex> l(pool_.m_);
    const auto it = std::find_if(pool_.queue_.begin(), pool_.queue_.end(), [&](const Job& j) { return j.batch == this; });
    if (it == pool_.queue_.end()) return false;
    Job job = std::move(*it);
    pool_.queue_.erase(it);
    l.unlock();
    pool_.execute(job);
    return true;
}

void WorkPool::Batch::wait(int index) {
    std::unique_lock<std::mutex> l(pool_.m_);
    for (;;) {
        // Unless every job must run, a failure is thrown even if the index waited for is done or
        // other jobs are still running.
        if (error_ && !run_all_) std::rethrow_exception(error_);
        if (idle(index)) break;
        // The job waited for first, else any of this batch's: the waiting thread works.
        auto it = std::find_if(pool_.queue_.begin(), pool_.queue_.end(),
                               [&](const Job& j) { return j.batch == this && (index < 0 || j.index == index); });
        if (it == pool_.queue_.end())
            it = std::find_if(pool_.queue_.begin(), pool_.queue_.end(), [&](const Job& j) { return j.batch == this; });
        if (it == pool_.queue_.end()) {
            // Nothing of this batch is queued, so what is left runs on other threads; execute()
            // wakes this one and the loop tests again.
            pool_.done_cv_.wait(l);
            continue;
        }
        Job job = std::move(*it);
        pool_.queue_.erase(it);
        l.unlock();
        pool_.execute(job);
        l.lock();
    }
    if (error_) std::rethrow_exception(error_);
}

void WorkPool::Batch::wait_all() { wait(-1); }

void WorkPool::execute(Job& job) {
    Batch& b = *job.batch;
    std::exception_ptr failure;
    try {
        bool skip;
        {
            std::lock_guard<std::mutex> l(m_);
            // A skipped job is still counted down below, else a wait for it would never end.
            skip = b.error_ && !b.run_all_;
        }
        if (!skip) job.run();
    } catch (...) {
        failure = std::current_exception();
    }
    job.run = nullptr;  // frees what the job held (its band) before it counts as done
    {
        // The last use of the batch: once total_ is 0 and the lock is free, its destructor may
        // return. The notification uses the pool's own variable.
        std::lock_guard<std::mutex> l(m_);
        if (failure && !b.error_) b.error_ = failure;
        --b.pending_[static_cast<std::size_t>(job.index)];
        --b.total_;
    }
    done_cv_.notify_all();
}

void WorkPool::worker() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> l(m_);
            work_cv_.wait(l, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        execute(job);
    }
}

void WorkPool::for_slices(int count, const std::function<void(int, int)>& body) {
    if (count <= 0) return;
    const int slices = std::min(count, static_cast<int>(size()) + 1);
    if (slices == 1) return body(0, count);
    // The slice bounds are fixed up front, so the result does not depend on which thread ran what.
    const auto bound = [&](int k) { return static_cast<int>(std::int64_t{count} * k / slices); };
    Batch batch(*this, true);
    for (int k = 1; k < slices; ++k) batch.submit(0, [&body, b = bound(k), e = bound(k + 1)] { body(b, e); });
    // The caller's failure is held until the other slices, which refer to body, have run; it takes
    // precedence over theirs.
    std::exception_ptr own;
    try {
        body(0, bound(1));
    } catch (...) {
        own = std::current_exception();
    }
    try {
        batch.wait_all();
    } catch (...) {
        if (!own) own = std::current_exception();
    }
    if (own) std::rethrow_exception(own);
}

// ---------------------------------------------------------------------------------------

WorkPool::Serial::Serial(WorkPool& pool) : batch_(pool) {}

WorkPool::Serial::~Serial() {
    // Released before batch_ is destroyed, since a running drain needs this lock to find the list
    // empty and end.
    std::lock_guard<std::mutex> l(m_);
    jobs_.clear();  // what is left is not wanted; the batch waits for a running job
}

void WorkPool::Serial::post(std::function<void()> job) {
    std::lock_guard<std::mutex> l(m_);
    if (error_) return;
    jobs_.push_back(std::move(job));
    // A drain already queued or running will reach the new job; a second one could run jobs side
    // by side.
    if (!scheduled_) {
        scheduled_ = queued_ = true;
        batch_.submit(0, [this] { drain(); });
    }
}

void WorkPool::Serial::drain() {
    std::unique_lock<std::mutex> l(m_);
    queued_ = false;
    while (!jobs_.empty() && !error_) {
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        l.unlock();
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            // Kept here and not passed on to the batch, which would skip later drains.
            failure = std::current_exception();
        }
        job = nullptr;
        l.lock();
        if (failure) {
            error_ = failure;
            jobs_.clear();
        }
        ++done_;
        cv_.notify_all();
    }
    // Cleared under the same lock that saw the list empty, so a later post() submits a new drain.
    scheduled_ = false;
    cv_.notify_all();
}

void WorkPool::Serial::wait(std::int64_t count) {
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
        if (error_) std::rethrow_exception(error_);
        // The count runs from construction, not from the last wait. One larger than the jobs
        // posted ends when nothing is left to run.
        if (done_ >= count || (!scheduled_ && jobs_.empty())) return;
        // The drain has not started, so this thread runs it, perhaps past `count`. The lock is
        // dropped first because drain() takes it.
        if (queued_) {
            l.unlock();
            if (!batch_.run_one()) std::this_thread::yield();  // a worker is just taking it
            l.lock();
            continue;
        }
        cv_.wait(l, [&] { return error_ || done_ >= count || queued_ || !scheduled_; });
    }
}
