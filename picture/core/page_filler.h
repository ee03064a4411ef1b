#pragma once
#include "picture/core/work_pool.h"

#include <atomic>
#include <cstddef>
#include <memory>

// A large picture's pages are first touched by the decoder, one fault per 4 KiB, each
// zeroed on the decoding thread. The buffer asks for pages of 2 MiB, and a job of the
// process's pool populates them ahead of the decoder (not on one CPU, where nothing runs
// beside it); the kernel only maps pages, so it never changes a byte the decoder has written.
class PageFiller {
public:
    PageFiller(void* data, std::size_t size);  // small buffers are left to the faults
    ~PageFiller();
    PageFiller(const PageFiller&) = delete;
    PageFiller& operator=(const PageFiller&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::unique_ptr<WorkPool::Batch> job_;  // dropped unstarted, or waited for
};
