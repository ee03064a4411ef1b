/*
 * Has the kernel back a large buffer with writable pages ahead of use, from a WorkPool job that
 * the destructor tells to stop.
 */
#include "platform/core/page_filler.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

PageFiller::PageFiller(void* data, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    WorkPool& pool = WorkPool::shared();
    if (size < (std::size_t{64} << 20) || pool.size() == 0) return;
    job_ = std::make_unique<WorkPool::Batch>(pool);
    job_->submit(0, [this, data, size] {
        constexpr std::size_t kStep = std::size_t{8} << 20;
        const std::uintptr_t page = 4096;
        // The start rounds up and the end down, so that only pages wholly inside the buffer are
        // populated: bytes 5000 to 20000 give 8192 to 16384.
        std::uintptr_t p = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
        const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
        while (p < end && !stop_.load(std::memory_order_relaxed)) {
            const std::size_t n = std::min<std::uintptr_t>(kStep, end - p);
            if (madvise(reinterpret_cast<void*>(p), n, MADV_POPULATE_WRITE) != 0) return;  // not supported: nothing lost
            p += n;
        }
    });
#else
    (void)data;
    (void)size;
#endif
}

PageFiller::~PageFiller() {
    stop_ = true;
    job_.reset();
}
