#pragma once
// The vector instructions of the software device's kernels. On x86 they are SSE2 (always there)
// and AVX2 (used when the processor has it, checked at run time). In the browser build the SSE2
// kernels compile to WebAssembly's 128-bit SIMD (the compiler translates them, -msimd128) and
// the AVX2 ones are left out (RUBOUT_AVX2_KERNELS is 0), so the scalar or SSE2 path runs.

#if defined(__x86_64__) || defined(__i386__)
#define RUBOUT_AVX2_KERNELS 1
#include <immintrin.h>
#else
#define RUBOUT_AVX2_KERNELS 0
#include <emmintrin.h>
#endif

namespace platform::kernels {

/// Whether the processor runs AVX2 (always false where the AVX2 kernels are not built).
inline bool CpuHasAvx2() {
#if RUBOUT_AVX2_KERNELS
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

}  // namespace platform::kernels
