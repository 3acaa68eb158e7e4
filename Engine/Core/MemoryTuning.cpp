#include "Engine/Core/MemoryTuning.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void KeepLargeBuffersInTheHeap() {
    static std::once_flag once;
    std::call_once(once, [] {
#if defined(__GLIBC__)
        // Blocks below 8 MB come from the heap, and up to 32 MB of freed heap
        // stays with the process instead of going back at every free.
        mallopt(M_MMAP_THRESHOLD, 8 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
    });
}

}  // namespace engine
