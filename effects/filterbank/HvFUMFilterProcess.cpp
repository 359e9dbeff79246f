// The filter bank's audio: per sample the selected network (bank and type
// read anew each sample), crossfaded with the input by the mix, clamped and
// soft-saturated into −1..1. Audio thread; nothing allocates.

#include <cmath>

#include "effects/base/Glides.h"
#include "effects/filterbank/HvFUMFilter.h"

namespace {

// The dual bank's output gain (the float 0.7, applied in double).
constexpr double kDualBankGain = static_cast<double>(0.7f);

void tickBoth(SectionStage& stage, float left, float right) {
  tickStage(stage.left, left, stage.section.frequencyCoefficient, stage.dampingCoefficient);
  tickStage(stage.right, right, stage.section.frequencyCoefficient, stage.dampingCoefficient);
}

template <class Stage>
void tickBothOnGrid(Stage& stage, float left, float right) {
  tickStage(stage.left, left, stage.grid.frequencyCoefficient, stage.grid.dampingCoefficient);
  tickStage(stage.right, right, stage.grid.frequencyCoefficient, stage.grid.dampingCoefficient);
}

float sum(float a, float b) { return a + b; }

}  // namespace

float HvFUMFilter::outputStage(float input, float bank) const {
  const float mixed = static_cast<float>((static_cast<double>(bank) - static_cast<double>(input)) *
                                             static_cast<double>(mixCurrent) +
                                         static_cast<double>(input));
  const float clipped = mixed > clipHigh ? clipHigh : (clipLow > mixed ? clipLow : mixed);
  const double c = static_cast<double>(clipped);
  return static_cast<float>((1.0 - std::fabs(c) * static_cast<double>(saturationAmount)) * c);
}

void HvFUMFilter::process(float* left, float* right, int frames) {
  // Until the mix ramp starts, and once it has settled at 0, the audio
  // passes untouched and nothing moves.
  if (mixCurrent == 0.0f && mixStep == 0.0f) return;
  if (frames < 1) return;
  // Lines that could not grow: the input passes unchanged.
  if (status == kStatusAllocationFailed) return;
  for (int i = 0; i < frames; ++i) {
    inputLeft = left[i];
    inputRight = right[i];
    glideTowards(mixCurrent, mixStep, mixTarget);
    if (vmMode == 0) {
      glideTowards(inputGain, inputGainStep, inputGainTarget);
      gainedInputLeft = inputLeft * inputGain;
      gainedInputRight = inputRight * inputGain;
      runSingleNetwork(filterTypeB);
      bankOutput = singleBankOutput;
    } else if (vmMode == 1) {
      runDualNetwork(filterType);
      bankOutput.left = static_cast<float>(static_cast<double>(dualBankOutput.left) * kDualBankGain);
      bankOutput.right = static_cast<float>(static_cast<double>(dualBankOutput.right) * kDualBankGain);
    }
    left[i] = outputStage(inputLeft, bankOutput.left);
    right[i] = outputStage(inputRight, bankOutput.right);
  }
}

void HvFUMFilter::runSingleNetwork(int32_t type) {
  StereoValue& out = singleBankOutput;
  const auto single = [&out](SectionStage& stage, float left, float right, StageOutput output) {
    tickBoth(stage, left, right);
    out = {stageOutput(stage.left, output), stageOutput(stage.right, output)};
  };
  const auto series = [&out](SeriesPair& pair, float left, float right, StageOutput output) {
    tickBoth(pair.a, left, right);
    tickBothOnGrid(pair.b, stageOutput(pair.a.left, output), stageOutput(pair.a.right, output));
    out = {stageOutput(pair.b.left, output), stageOutput(pair.b.right, output)};
  };
  const auto sampled = [&out, this](SampledStage& network, StageOutput output) {
    SampleHold& h = network.sampler;
    h.index = advanceHoldPhase(h.phase, h.step);
    holdOnNewIndex(h.index, h.lastIndexLeft, h.heldLeft, inputLeft);
    holdOnNewIndex(h.index, h.lastIndexRight, h.heldRight, inputRight);
    tickBoth(network.a, h.heldLeft, h.heldRight);
    out = {stageOutput(network.a.left, output), stageOutput(network.a.right, output)};
  };
  switch (type) {
    case 0:
      single(singleType0, gainedInputLeft, gainedInputRight, StageOutput::high);
      break;
    case 1:
      series(singleType1, gainedInputLeft, gainedInputRight, StageOutput::high);
      break;
    case 2:
      single(singleType2, gainedInputLeft, gainedInputRight, StageOutput::band);
      break;
    case 3:
      series(singleType3, gainedInputLeft, gainedInputRight, StageOutput::band);
      break;
    case 4:
      single(singleType4, inputLeft, inputRight, StageOutput::low);
      break;
    case 5:
      series(singleType5, inputLeft, inputRight, StageOutput::low);
      break;
    case 6:
      runComb(comb, inputLeft, inputRight, combFeedback, combDamping);
      out = {comb.left.combOutput, comb.right.combOutput};
      break;
    case 7:
      tickBoth(singleType7.a, inputLeft, inputRight);
      tickBothOnGrid(singleType7.b, inputLeft, inputRight);
      out = {sum(singleType7.a.left.high, singleType7.b.left.low), sum(singleType7.a.right.high, singleType7.b.right.low)};
      break;
    case 8:
      sampled(singleType8, StageOutput::band);
      break;
    case 9:
      sampled(singleType9, StageOutput::low);
      break;
    default:
      // No network: the bank output keeps its last value.
      break;
  }
}

void HvFUMFilter::runDualNetwork(int32_t type) {
  StereoValue& out = dualBankOutput;
  const auto parallel = [&out, this](ParallelPair& pair, StageOutput output) {
    tickBoth(pair.a, inputLeft, inputRight);
    tickBothOnGrid(pair.b, inputLeft, inputRight);
    out = {sum(stageOutput(pair.a.left, output), stageOutput(pair.b.left, output)),
           sum(stageOutput(pair.a.right, output), stageOutput(pair.b.right, output))};
  };
  const auto chains = [&out, this](TwinChains& network, StageOutput output) {
    tickBoth(network.a, inputLeft, inputRight);
    tickBothOnGrid(network.b, stageOutput(network.a.left, output), stageOutput(network.a.right, output));
    tickBothOnGrid(network.aPrime, inputLeft, inputRight);
    tickBothOnGrid(network.bPrime, stageOutput(network.aPrime.left, output), stageOutput(network.aPrime.right, output));
    out = {sum(stageOutput(network.b.left, output), stageOutput(network.bPrime.left, output)),
           sum(stageOutput(network.b.right, output), stageOutput(network.bPrime.right, output))};
  };
  const auto sampled = [&out, this](SampledPairs& network, StageOutput output) {
    SamplerChain& chain = network.sampler;
    const float g = network.a.section.frequencyCoefficient;
    chain.first.index = advanceHoldPhase(chain.first.phase, chain.first.step);
    holdOnNewIndex(chain.first.index, chain.first.lastIndexLeft, chain.first.heldLeft, inputLeft);
    chain.left.sample(chain.first.heldLeft);
    tickStage(network.a.left, chain.left.held, g, network.a.dampingCoefficient);
    tickStage(network.b.left, chain.first.heldLeft, network.b.grid.frequencyCoefficient,
              network.b.grid.dampingCoefficient);
    out.left = sum(stageOutput(network.b.left, output), stageOutput(network.a.left, output));
    holdOnNewIndex(chain.first.index, chain.first.lastIndexRight, chain.first.heldRight, inputRight);
    chain.right.sample(chain.first.heldRight);
    tickStage(network.aPrime.right, chain.right.held, g, network.aPrime.twinDampingCoefficient);
    tickStage(network.bPrime.right, chain.first.heldRight, network.bPrime.grid.frequencyCoefficient,
              network.bPrime.grid.dampingCoefficient);
    out.right = sum(stageOutput(network.bPrime.right, output), stageOutput(network.aPrime.right, output));
  };
  switch (type) {
    case 0:
      parallel(dualType0, StageOutput::high);
      break;
    case 1:
      chains(dualType1, StageOutput::high);
      break;
    case 2:
      parallel(dualType2, StageOutput::band);
      break;
    case 3:
      chains(dualType3, StageOutput::band);
      break;
    case 4:
      // Band outputs, as in type 2 (not low).
      parallel(dualType4, StageOutput::band);
      break;
    case 5:
      chains(dualType5, StageOutput::low);
      break;
    case 6:
      runComb(dualCombA, inputLeft, inputRight, combFeedbackDual, dualCombDamping);
      runComb(dualCombB, inputLeft, inputRight, combFeedbackDual, dualCombDamping);
      out = {sum(dualCombB.left.combOutput, dualCombA.left.combOutput),
             sum(dualCombB.right.combOutput, dualCombA.right.combOutput)};
      break;
    case 7: {
      FourStages& n = dualType7;
      tickBoth(n.a, inputLeft, inputRight);
      for (ColumnStage& stage : n.columns) tickBothOnGrid(stage, inputLeft, inputRight);
      // ((B.low + A.high) + A′.high) + B′.low, summed in double.
      const auto four = [](const StageChannel& a, const StageChannel& b, const StageChannel& aPrime,
                           const StageChannel& bPrime) {
        return static_cast<float>(((static_cast<double>(b.low) + static_cast<double>(a.high)) +
                                   static_cast<double>(aPrime.high)) +
                                  static_cast<double>(bPrime.low));
      };
      out.left = four(n.a.left, n.columns[0].left, n.columns[1].left, n.columns[2].left);
      out.right = four(n.a.right, n.columns[0].right, n.columns[1].right, n.columns[2].right);
      break;
    }
    case 8:
      sampled(dualType8, StageOutput::band);
      break;
    case 9:
      sampled(dualType9, StageOutput::low);
      break;
    default:
      break;
  }
}
