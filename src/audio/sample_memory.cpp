/*
 * Gets large zero-filled blocks from anonymous private mappings where the system has mmap, else
 * from calloc, and returns them the same way; each object holds at most one block.
 */
#include "audio/sample_memory.h"

#include <cstdlib>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#define KESTRIX_HAVE_MMAP 1
#endif

namespace kestrix {

bool SampleMemory::Allocate(size_t bytes) {
    Free();
    // Zero bytes leaves the object empty and fails.
    if (bytes == 0) return false;
#ifdef KESTRIX_HAVE_MMAP
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return false;
#else
    void* p = std::calloc(bytes, 1);
    if (!p) return false;
#endif
    data_ = static_cast<int16_t*>(p);
    bytes_ = bytes;
    return true;
}

void SampleMemory::Free() {
    if (!data_) return;
#ifdef KESTRIX_HAVE_MMAP
    munmap(data_, bytes_);
#else
    std::free(data_);
#endif
    data_ = nullptr;
    bytes_ = 0;
}

}  // namespace kestrix
