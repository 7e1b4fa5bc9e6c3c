// The one question the scans ask the processor, in GCC's and Clang's own terms.
#include "X86Forms.h"

bool ProcessorRunsAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
