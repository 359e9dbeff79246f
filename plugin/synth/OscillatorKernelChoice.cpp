// Which oscillator kernels the banks use: chosen once, at the first call,
// from what the processor offers.

#include "plugin/synth/OscillatorLanes.h"

#if defined(__x86_64__)

extern const OscillatorKernels kAvx2OscillatorKernels;

const OscillatorKernels* avx2OscillatorKernels() {
  return __builtin_cpu_supports("avx2") ? &kAvx2OscillatorKernels : nullptr;
}

#else

const OscillatorKernels* avx2OscillatorKernels() { return nullptr; }

#endif

const OscillatorKernels& chosenOscillatorKernels() {
  static const OscillatorKernels& chosen =
      avx2OscillatorKernels() != nullptr ? *avx2OscillatorKernels() : portableOscillatorKernels();
  return chosen;
}
