/*
 * Runs queued jobs on worker threads, with one mutex over the queue, the group counts, the first
 * error and the stop flag. A job is counted when submitted and uncounted once a worker is through
 * with it, which is what wait watches. Slices share the queue but report to a counter and an error
 * on the stack of their caller, so they touch neither the groups nor the pool's error.
 */
#include "platform/core/work_pool.h"

#include <algorithm>
#include <cstdint>

WorkPool::WorkPool(unsigned threads) {
    // Workers start at once and use the other members, so threads_ must stay the last one
    // declared.
    for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { run(); });
}

WorkPool::~WorkPool() {
    {
        std::lock_guard<std::mutex> l(m_);
        stop_ = true;
        // Jobs not yet started are dropped; one already running is finished, since join waits for
        // it.
        queue_.clear();
    }
    work_cv_.notify_all();
    for (auto& t : threads_) t.join();
}

// hardware_concurrency may return 0, which becomes 1 here.
unsigned WorkPool::machine_threads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 16u); }

void WorkPool::submit(int group, std::function<void()> job) {
    {
        std::lock_guard<std::mutex> l(m_);
        if (pending_.size() <= static_cast<std::size_t>(group)) pending_.resize(static_cast<std::size_t>(group) + 1, 0);
        ++pending_[static_cast<std::size_t>(group)];
        queue_.push_back({group, std::move(job)});
    }
    work_cv_.notify_one();
}

void WorkPool::wait(int group) {
    std::unique_lock<std::mutex> l(m_);
    done_cv_.wait(l, [&] {
        // A group without any job counts as done. An error ends the wait for every group, even
        // with jobs still running, and stays stored, so later waits throw it too.
        return error_ || static_cast<std::size_t>(group) >= pending_.size() || pending_[static_cast<std::size_t>(group)] == 0;
    });
    if (error_) std::rethrow_exception(error_);
}

void WorkPool::for_slices(int count, const std::function<void(int, int)>& body) {
    if (count <= 0) return;
    const int slices = std::min(count, static_cast<int>(size()) + 1);
    if (slices == 1) return body(0, count);
    // The slice bounds are fixed up front, so the result does not depend on which thread ran what.
    const auto bound = [&](int k) { return static_cast<int>(std::int64_t{count} * k / slices); };
    std::mutex m;
    std::condition_variable cv;
    int remaining = slices - 1;
    std::exception_ptr failure;
    const auto finished = [&](std::exception_ptr e) {
        std::lock_guard<std::mutex> l(m);
        if (e && !failure) failure = e;
        // Notified under the lock, so that the caller cannot wake, return and destroy cv while it
        // is still in use here.
        if (--remaining == 0) cv.notify_one();
    };
    {
        std::lock_guard<std::mutex> l(m_);
        // With 10 items and 4 slices the bounds are 0, 2, 5, 7 and 10: the caller keeps 0 to 2,
        // the queue gets the rest.
        for (int k = 1; k < slices; ++k)
            queue_.push_back({-1, [&body, &finished, b = bound(k), e = bound(k + 1)] {
                                  std::exception_ptr caught;
                                  try {
                                      body(b, e);
                                  } catch (...) {
                                      caught = std::current_exception();
                                  }
                                  finished(caught);
                              }});
    }
    work_cv_.notify_all();
    std::exception_ptr own;
    try {
        body(0, bound(1));
    } catch (...) {
        // Held back until the other slices are done, because they refer to body and to locals of
        // this call.
        own = std::current_exception();
    }
    std::unique_lock<std::mutex> l(m);
    cv.wait(l, [&] { return remaining == 0; });
    if (own) std::rethrow_exception(own);
    if (failure) std::rethrow_exception(failure);
}

void WorkPool::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> l(m_);
            work_cv_.wait(l, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        if (job.group < 0) {  // a slice: it reports to its caller itself
            // Outside the try below: a slice catches its own exceptions.
            job.run();
            continue;
        }
        std::exception_ptr failure;
        try {
            bool failed_before;
            {
                std::lock_guard<std::mutex> l(m_);
                // After a failure the remaining jobs are skipped but still uncounted, so the
                // counts reach zero.
                failed_before = static_cast<bool>(error_);
            }
            if (!failed_before) job.run();
        } catch (...) {
            failure = std::current_exception();
        }
        job.run = nullptr;  // frees what the job held (its band) before it counts as done
        {
            std::lock_guard<std::mutex> l(m_);
            if (failure && !error_) error_ = failure;
            --pending_[static_cast<std::size_t>(job.group)];
        }
        done_cv_.notify_all();
    }
}
