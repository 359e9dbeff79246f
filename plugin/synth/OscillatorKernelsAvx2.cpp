// The oscillator kernels for x86-64 processors with AVX2: eight lanes per
// vector. This file alone is built for AVX2 (see the folder's CMakeLists);
// it holds the kernels and their table as data, so that no code of it runs
// before the processor has been asked (plugin/synth/OscillatorKernelChoice.cpp).

#include "plugin/synth/OscillatorLaneKernels.h"

#if defined(__x86_64__) && defined(__AVX2__)

extern const OscillatorKernels kAvx2OscillatorKernels;
const OscillatorKernels kAvx2OscillatorKernels{"avx2", 8, &lanes::renderSaws<8>, &lanes::renderPulses<8>};

#endif
