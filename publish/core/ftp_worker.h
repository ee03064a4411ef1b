#pragma once
#include "publish/core/ftp_client.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

// One thread that owns the connection and runs one job at a time, in the order posted.
// The client's events are called on that thread; the owner hands them on to its own.
class FtpWorker {
public:
    // `failed` receives, on the worker's thread, what a job let escape; the worker goes
    // on with the next job.
    using Failed = std::function<void(std::exception_ptr)>;
    explicit FtpWorker(FtpEvents events = {}, Failed failed = {});
    ~FtpWorker();  // ends the job in progress at once, runs no further jobs, disconnects
    FtpWorker(const FtpWorker&) = delete;
    FtpWorker& operator=(const FtpWorker&) = delete;

    using Job = std::function<void(FtpClient&)>;
    void post(Job job);
    // From any thread: the transfer in progress ends at once.
    void cancel() { client_.cancel(); }
    // From any thread: the jobs waiting are dropped and the job in progress fails at its
    // next step (its transfer and its waits end at once); jobs posted afterwards run on
    // a client that works again.
    void interrupt();
    // True while a job runs or waits.
    bool busy() const;

private:
    void run();

    FtpClient client_;
    Failed failed_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool running_job_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
