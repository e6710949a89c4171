#include "export/framememory.h"

#include <malloc.h>

namespace rollvane {

namespace {
// The size from which an allocation is mapped on its own. Fixed: glibc would otherwise
// raise it after the first large free, and frames would stay in the heaps again.
constexpr int OwnMappingFrom = 1 << 20;
} // namespace

void ReturnFreedFramesToTheSystem() {
    mallopt(M_MMAP_THRESHOLD, OwnMappingFrom);
}

} // namespace rollvane
