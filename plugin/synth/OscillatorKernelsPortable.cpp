// The oscillator kernels every processor runs: four lanes per vector, SSE2
// on x86-64 (its baseline) and the compiler's generic vectors elsewhere.

#include "plugin/synth/OscillatorLaneKernels.h"

const OscillatorKernels& portableOscillatorKernels() {
  static const OscillatorKernels kernels{"portable", 4, &lanes::renderSaws<4>, &lanes::renderPulses<4>};
  return kernels;
}
