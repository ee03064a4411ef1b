#pragma once
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of worker threads. The process has one (shared()), sized from the CPUs it may
// use, and every parallel path borrows it: nested work never starts threads of its own.
// Whoever waits for jobs runs the queued ones it waits for itself, so a wait inside a job
// cannot deadlock, and a pool without workers (one CPU) runs everything in one pass on
// the threads that wait.
class WorkPool {
public:
    explicit WorkPool(unsigned threads);  // workers; 0: jobs run where they are waited for
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    // The process's pool: one thread fewer than process_cpus(), the caller being the last.
    static WorkPool& shared();
    // The CPUs this process may use: its affinity, and its control group's CPU quota
    // (cgroup v2 cpu.max or v1 cfs quota, the tightest along the path), at least 1.
    static unsigned process_cpus();

    unsigned size() const { return static_cast<unsigned>(threads_.size()); }

    // Jobs that their owner waits for by index (an index may hold several). After the first
    // failure the jobs not started yet are dropped (unless every job must run), and waiting
    // rethrows that failure. Dropping the batch drops its queued jobs and waits for those
    // running.
    class Batch {
    public:
        explicit Batch(WorkPool& pool, bool run_all = false);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void submit(int index, std::function<void()> job);
        void wait(int index);
        void wait_all();
        // Runs one queued job of this batch on the calling thread; false: none was queued.
        bool run_one();

    private:
        friend class WorkPool;
        bool idle(int index) const;  // under the pool's lock; index < 0: every index
        WorkPool& pool_;
        const bool run_all_;
        std::vector<int> pending_;
        int total_ = 0;
        std::exception_ptr error_;
    };

    // Jobs run one after another in the order posted, on whichever thread is free.
    class Serial {
    public:
        explicit Serial(WorkPool& pool);
        ~Serial();
        Serial(const Serial&) = delete;
        Serial& operator=(const Serial&) = delete;
        void post(std::function<void()> job);
        // Until `count` jobs of those posted are done; rethrows a job's failure (the jobs
        // after it are dropped).
        void wait(std::int64_t count);

    private:
        void drain();
        std::mutex m_;
        std::condition_variable cv_;
        std::deque<std::function<void()>> jobs_;
        bool scheduled_ = false;  // a drain job is queued or running
        bool queued_ = false;     // it has not started yet
        std::int64_t done_ = 0;
        std::exception_ptr error_;
        Batch batch_;  // last: its running drain goes first
    };

    // Runs body(begin, end) over 0 .. count - 1 cut into about one slice per thread, and
    // returns when every slice is done. The calling thread takes slices itself.
    void for_slices(int count, const std::function<void(int begin, int end)>& body);

private:
    struct Job {
        Batch* batch;
        int index;
        std::function<void()> run;
    };
    void worker();
    void execute(Job& job);  // called without the lock

    std::mutex m_;
    std::condition_variable work_cv_, done_cv_;
    std::deque<Job> queue_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

// The CPU limit a cgroup file gives: cgroup v2 cpu.max ("max 100000" or "150000 100000")
// or, as "QUOTA PERIOD", v1's cfs values; whole CPUs rounded up, 0 for none.
unsigned cpu_quota_limit(const QString& text);

// The tightest CPU limit of the control groups that a file like /proc/self/cgroup names
// ("0::/path" for v2, "N:cpu,cpuacct:/path" for v1), their files read under `root`
// ("/sys/fs/cgroup"); 0 for none. A group's path is a file name, in the system's bytes.
unsigned cgroup_cpu_limit(const QString& proc_cgroup_file, const QString& root);
