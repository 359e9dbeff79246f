#include "plugin/synth/HvPulseOsc.h"

// The plug-in's one length, compiled once here.
template class HvPulseOsc<32>;
