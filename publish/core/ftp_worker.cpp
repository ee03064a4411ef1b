#include "publish/core/ftp_worker.h"

FtpWorker::FtpWorker(FtpEvents events, Failed failed)
    : client_(std::move(events)), failed_(std::move(failed)), thread_([this] { run(); }) {}

FtpWorker::~FtpWorker() {
    std::deque<Job> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
    }
    client_.shut_down();
    wake_.notify_all();
    thread_.join();
}

void FtpWorker::post(Job job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void FtpWorker::interrupt() {
    std::deque<Job> dropped;  // let go of outside the lock
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(jobs_);
    // Under the lock: a job taken before this fails, one taken after runs normally.
    client_.interrupt();
}

bool FtpWorker::busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return running_job_ || !jobs_.empty();
}

void FtpWorker::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            running_job_ = true;
            client_.resume();
        }
        // Nothing may end the thread; what a job lets escape goes to its owner.
        try {
            job(client_);
        } catch (...) {
            if (failed_) failed_(std::current_exception());
        }
        job = nullptr;
        std::lock_guard<std::mutex> lock(mutex_);
        running_job_ = false;
    }
    client_.disconnect();
}
