#include "plugin/engine/EngineBlock.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <type_traits>

#include "effects/base/HeldRunProcessing.h"
#include "effects/base/HvEffect.h"
#include "foundation/FloatRuns.h"
#include "foundation/HvBPMChangeInterface.h"
#include "foundation/HvSystemInfo.h"
#include "plugin/engine/DispatchDueNotes.h"
#include "plugin/midi/MidiEventRecord.h"
#include "plugin/midi/MidiInputQueue.h"
#include "plugin/midi/MidiOutBuffer.h"
#include "plugin/midi/NoteQueue.h"
#include "plugin/synth/FloatVec.h"
#include "plugin/synth/SynthVoices.h"

namespace {

// The due notes' receiver when the plug-in has no voice allocator: it takes them and does nothing.
class NoVoices final : public HvSimpleMidiManagerBase {};
NoVoices noVoices;

float relaxedLoad(const std::atomic<float>& value) { return value.load(std::memory_order_relaxed); }

}  // namespace

EngineBlock::EngineBlock(const EngineBlockParts& parts)
    : parts_(parts), delayHeldRuns_(dynamic_cast<HeldRunProcessing*>(parts.delay)) {}

void EngineBlock::writeSilence(float** outputs, int frames) {
  if (outputs == nullptr || frames <= 0) return;
  const auto bytes = static_cast<std::size_t>(frames) * sizeof(float);
  if (outputs[0] != nullptr) std::memset(outputs[0], 0, bytes);
  if (outputs[1] != nullptr) std::memset(outputs[1], 0, bytes);
}

bool EngineBlock::synthOn() const {
  return parts_.synth != nullptr && relaxedLoad(parts_.synth->inputs.synthOn) > 0.5f;
}

void EngineBlock::run(float** outputs, int frames) {
  frames = std::max(frames, 0);
  EngineBlockHooks& hooks = *parts_.hooks;
  HvSystemInfo& context = *parts_.context;
  if (hooks.processLevel() == kOfflineProcessLevel) {
    writeSilence(outputs, frames);
    return;
  }

  transport_ = followHostTransport(hooks.timeInfo(), frames, context);
  if (transport_.playStateChanged) hooks.transportChanged();

  float* const left = outputs[0];
  float* const right = outputs[1];
  // Runs of samples that share a tick and a fill of the mix buffers: the
  // voices render a run at once; the position still moves sample by sample.
  for (int i = 0; i < frames;) {
    if (context.tickCounter >= context.tickLength) controlTick(outputs, i);
    if (mixBufferFill >= kMixBufferSize) flush(outputs, i);  // only with a tick longer than the buffers
    const int run = std::max(1, std::min({frames - i, context.tickLength - context.tickCounter,
                                          kMixBufferSize - mixBufferFill}));
    std::fill(left + i, left + i + run, 0.0f);
    if (right != nullptr) std::fill(right + i, right + i + run, 0.0f);
    if (synthOn()) {
      mixVoices(mixBufferFill, context.tickCounter, run);
    } else {
      writeOutHeldMix();
      std::fill(mixBufferLeft.begin() + mixBufferFill, mixBufferLeft.begin() + mixBufferFill + run, 0.0f);
      std::fill(mixBufferRight.begin() + mixBufferFill, mixBufferRight.begin() + mixBufferFill + run, 0.0f);
    }

    for (int k = 0; k < run; ++k) {
      context.ppqPositionFloat += static_cast<float>(transport_.increment);
      context.ppqPosition += transport_.increment;
      if (transport_.wraps && context.ppqPositionFloat >= transport_.wrapPoint) {
        context.ppqPosition = transport_.cycleStart;
        context.ppqPositionFloat = static_cast<float>(transport_.cycleStart);
      }
    }
    context.tickCounter += run;
    mixBufferFill += run;
    i += run;
  }
  flush(outputs, frames);

  if (parts_.midiOut != nullptr && parts_.midiOut->commit()) hooks.sendMidiOutput(parts_.midiOut->block());
}

void EngineBlock::mixVoices(int at, int first, int count) {
  SynthInputs& inputs = parts_.synth->inputs;
  float sums[kMixBufferSize];
  const bool oneSum = parts_.synth->renderVoiceSums(first, count, sums);
  const float panLeft = relaxedLoad(inputs.panLeftGain);
  const float panRight = relaxedLoad(inputs.panRightGain);
  if (oneSum) {
    const float y = softClip(sums[0]);
    if (at == 0) {
      // Kept as one frame: the delay may take it so, and the host's buffers get it written out.
      mixHeld_ = true;
      heldLeft_ = y * panLeft;
      heldRight_ = y * panRight;
      return;
    }
    writeOutHeldMix();
    fillFloats(mixBufferLeft.data() + at, count, y * panLeft);
    fillFloats(mixBufferRight.data() + at, count, y * panRight);
    return;
  }
  writeOutHeldMix();
  for (int k = 0; k < count; ++k) {
    const float y = softClip(sums[k]);
    mixBufferLeft[at + k] = y * panLeft;
    mixBufferRight[at + k] = y * panRight;
  }
}

void EngineBlock::writeOutHeldMix() {
  if (!mixHeld_) return;
  fillFloats(mixBufferLeft.data(), mixBufferFill, heldLeft_);
  fillFloats(mixBufferRight.data(), mixBufferFill, heldRight_);
  mixHeld_ = false;
}

void EngineBlock::flush(float** outputs, int sample) {
  const int n = mixBufferFill;
  if (n <= 0) return;
  const bool delayOn = parts_.delay != nullptr && synthOn();
  if (mixHeld_) {
    float left = heldLeft_;
    float right = heldRight_;
    if (!delayOn || (delayHeldRuns_ != nullptr && delayHeldRuns_->processHeldRun(left, right, n))) {
      // A whole tick's run is the common one: with its length known the fill unrolls.
      const auto fill = [&](auto samples) {
        fillFloats(outputs[0] + (sample - n), samples, left);
        if (outputs[1] != nullptr) fillFloats(outputs[1] + (sample - n), samples, right);
      };
      if (n == kMixBufferSize) {
        fill(std::integral_constant<int, kMixBufferSize>{});
      } else {
        fill(n);
      }
      mixHeld_ = false;
      mixBufferFill = 0;
      return;
    }
    writeOutHeldMix();
  }
  if (delayOn) parts_.delay->process(mixBufferLeft.data(), mixBufferRight.data(), n);
  const auto bytes = static_cast<std::size_t>(n) * sizeof(float);
  // Each sample reaches the host in the block that computed it.
  std::memcpy(outputs[0] + (sample - n), mixBufferLeft.data(), bytes);
  if (outputs[1] != nullptr) std::memcpy(outputs[1] + (sample - n), mixBufferRight.data(), bytes);
  mixBufferFill = 0;
}

void EngineBlock::controlTick(float** outputs, int sample) {
  HvSystemInfo& context = *parts_.context;
  flush(outputs, sample);
  context.tickCounter = 0;
  applyDueInput();
  followTempo();
  tickOffset = sample;

  EngineBlockHooks& hooks = *parts_.hooks;
  hooks.runSequencerTick(sample);
  // The voice update ends with the delay's per-tick smoothing.
  if (synthOn()) parts_.synth->updateSynthVoices();
  hooks.runModulationTracks(sample);
  if (parts_.noteQueue != nullptr && parts_.midiOut != nullptr) {
    HvSimpleMidiManagerBase& voices = parts_.voiceManager != nullptr ? *parts_.voiceManager : noVoices;
    dispatchDueNotes(*parts_.noteQueue, voices, *parts_.midiOut, static_cast<uint32_t>(context.tickLength), sample);
  }
}

void EngineBlock::applyDueInput() {
  MidiInputQueue* pending = parts_.pendingInput;
  if (pending == nullptr || pending->empty()) return;
  // Only the first record ages: records arriving close together leave one tick apart.
  pending->ageFirstRecord(parts_.context->tickLength);
  MidiEventRecord record;
  while (pending->popDueRecord(record)) parts_.hooks->applyInputRecord(record);
}

void EngineBlock::followTempo() {
  HvSystemInfo& context = *parts_.context;
  if (!transport_.tempoKnown || transport_.comparedTempo == context.tempo) return;
  context.setTempo(transport_.hostTempo);
  if (context.tempoListeners != nullptr) context.tempoListeners->notifyAll();
  parts_.hooks->updateRateAndTempo();
}
