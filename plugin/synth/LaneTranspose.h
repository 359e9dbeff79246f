#pragma once
// Four rows of four floats turned into four columns: the oscillator banks
// write their lanes sample by sample, the oscillators and the voices want
// them the other way round. SSE2 shuffles on x86-64, plain copies elsewhere;
// either moves the bits unchanged. Real-time safe, any thread.

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

/**
 * out[c][r] = in[r][c] for r, c in 0..3: `in[r]` points at four floats of
 * row r, `out[c]` at four floats of column c (none may overlap another).
 */
inline void transposeFour(const float* const in[4], float* const out[4]) {
#if defined(__SSE2__)
  __m128 r0 = _mm_loadu_ps(in[0]);
  __m128 r1 = _mm_loadu_ps(in[1]);
  __m128 r2 = _mm_loadu_ps(in[2]);
  __m128 r3 = _mm_loadu_ps(in[3]);
  _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
  _mm_storeu_ps(out[0], r0);
  _mm_storeu_ps(out[1], r1);
  _mm_storeu_ps(out[2], r2);
  _mm_storeu_ps(out[3], r3);
#else
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out[c][r] = in[r][c];
#endif
}
