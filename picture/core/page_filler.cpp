#include "picture/core/page_filler.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

PageFiller::PageFiller(void* data, std::size_t size) {
    if (size < (std::size_t{64} << 20)) return;
    const std::uintptr_t page = 4096;
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
    // Pages of 2 MiB where the system allows them: a fault and a charge for each 2 MiB, not
    // for each 4 KiB, which took a fifth of a large picture's decoding. Only a hint.
    if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    WorkPool& pool = WorkPool::shared();
    if (pool.size() == 0) return;
    job_ = std::make_unique<WorkPool::Batch>(pool);
    job_->submit(0, [this, first, last] {
        constexpr std::size_t kStep = std::size_t{8} << 20;
        std::uintptr_t p = first;
        const std::uintptr_t end = last;
        while (p < end && !stop_.load(std::memory_order_relaxed)) {
            const std::size_t n = std::min<std::uintptr_t>(kStep, end - p);
            if (madvise(reinterpret_cast<void*>(p), n, MADV_POPULATE_WRITE) != 0) return;  // not supported: nothing lost
            p += n;
        }
    });
#endif
}

PageFiller::~PageFiller() {
    stop_ = true;
    job_.reset();
}
