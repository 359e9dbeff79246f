#pragma once
// The synthesizer's part of the engine as the plug-in object builds it: the
// voice manager and the voices (either may be missing when memory ran out)
// and the start contents the model gives the voices.

#include <memory>

#include "plugin/synth/HvSimpleMidiManager.h"

class HvEffect;
class HvSystemInfo;
class SynthVoices;

/** A new voice manager, or null when it cannot be allocated. Host thread. */
std::unique_ptr<HvVoiceManager> makeVoiceManager();

/**
 * New voices on `context` reading the arrays of `voiceManager` and driving
 * `delay`'s per-tick smoothing; null when `voiceManager` is null or the
 * voices cannot be allocated. Host thread.
 */
std::unique_ptr<SynthVoices> makeSynthVoices(HvSystemInfo& context, HvVoiceManager* voiceManager, HvEffect* delay);

/**
 * The voices' start contents as the model sets them: the pulse oscillators'
 * gain 0.4, and five per-voice blocks, each eight equal values: the
 * oscillator gates 1.0 and the filter coefficients of a fully open filter
 * (one-pole gain 1.0, integrator gain 1.9, third-stage gain 0.5) with the
 * damping term 2.0 of no resonance. The first voice update computes all five
 * blocks afresh before anything reads them. Host thread, before any block.
 */
void setVoiceStartValues(SynthVoices& voices);
