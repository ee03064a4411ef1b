#pragma once
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of worker threads running jobs in groups; the first failure of any job is
// rethrown to the waiting caller.
class WorkPool {
public:
    explicit WorkPool(unsigned threads);
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    void submit(int group, std::function<void()> job);
    void wait(int group);
    unsigned size() const { return static_cast<unsigned>(threads_.size()); }

    // Runs body(begin, end) over 0 .. count - 1 cut into about one slice per thread, and
    // returns when every slice is done. The calling thread takes a slice itself.
    void for_slices(int count, const std::function<void(int begin, int end)>& body);

    // The number of threads a pool for the machine's cores gets.
    static unsigned machine_threads();

private:
    struct Job {
        int group;  // -1: a slice of for_slices, counted by its caller
        std::function<void()> run;
    };
    void run();

    std::mutex m_;
    std::condition_variable work_cv_, done_cv_;
    std::deque<Job> queue_;
    std::vector<int> pending_;
    std::exception_ptr error_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};
