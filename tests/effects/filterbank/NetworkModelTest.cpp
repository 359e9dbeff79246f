// The twenty networks against a model of their equations written apart
// from the effect (double precision, one plain function per network), on
// noise and on a constant input; and every network under hot noise at the
// lowest, the usual and the highest rate, and in its tail after an impulse.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "effects/base/DenormalGuards.h"
#include "tests/effects/filterbank/FilterBankRig.h"

namespace {

using namespace filterbank_tests;

constexpr double kEpsilon = 1e-18;

std::string nameOf(Network n) { return std::string(n.bank == 0 ? "single " : "dual ") + std::to_string(n.type); }

// ---- The model ----

struct Coefficients {
  double g = 0.0;
  double k = 0.0;
};

struct ModelStage {
  double band = 0.0, bandState = 0.0, low = 0.0, lowState = 0.0, high = 0.0;

  void run(double u, Coefficients c) {
    band = c.g * high + bandState;
    bandState = band + kEpsilon;
    low = c.g * bandState + lowState;
    lowState = low + kEpsilon;
    high = u - (c.k * bandState + lowState);
  }
  double output(int which) const { return which == 0 ? high : (which == 1 ? band : low); }
};

constexpr int kHigh = 0, kBand = 1, kLow = 2;

struct ModelSampler {
  float step = 0.0f;
  float phase = 0.0f;
  float lastIndex = 0.0f;
  double held = 0.0;

  // The phase in single precision, as the stages count it.
  float advance() {
    phase += step;
    if (phase >= 16.0f) phase = 0.0f;
    return std::trunc(phase);
  }
  void take(float index, double input) {
    if (index != lastIndex) {
      lastIndex = index;
      held = input;
    }
  }
};

double saturate(double x) {
  const double h = std::max(-4.0, std::min(4.0, x));
  return h * (1.0 - 0.25 * std::fabs(h));
}

struct ModelComb {
  std::array<std::vector<double>, 2> lines;
  int write = 0;
  int length = 0;
  double delay = 0.0;
  double feedback = 0.0;
  double t = 0.0;
  std::array<double, 2> output{}, w{}, delayed{};

  double damp(int c, double x) {
    const double next = (x - (t - 1.0) * w[static_cast<std::size_t>(c)]) / (1.0 + t);
    const double y = t * (next + w[static_cast<std::size_t>(c)]);
    w[static_cast<std::size_t>(c)] = next;
    return y;
  }

  void run(double left, double right) {
    const double satLeft = saturate(output[0] * feedback + left);
    output[1] = damp(1, delayed[1]);  // the right channel damps the previous read
    const double satRight = saturate(output[1] * feedback + right);
    double position = write - std::min(std::max(delay, 0.0), static_cast<double>(length - 1));
    if (position <= -1.0) position += length;
    if (position < 0.0) position = 0.0;
    const int i0 = static_cast<int>(position);
    const int i1 = (i0 + 1) % length;
    const double frac = position - i0;
    const std::array<double, 2> saturated{satLeft, satRight};
    for (int c = 0; c < 2; ++c) {
      std::vector<double>& line = lines[static_cast<std::size_t>(c)];
      line[static_cast<std::size_t>(write)] = saturated[static_cast<std::size_t>(c)] + kEpsilon;
      delayed[static_cast<std::size_t>(c)] =
          line[static_cast<std::size_t>(i0)] +
          (line[static_cast<std::size_t>(i1)] - line[static_cast<std::size_t>(i0)]) * frac;
    }
    write = (write + 1) % length;
    output[0] = damp(0, delayed[0]);
  }
};

/** What the model takes of the effect: coefficients, gains, sampler steps and comb settings, all read once. */
struct ModelSetup {
  Network network{};
  std::array<Coefficients, 4> stages{};  // A, B, A′, B′ (dual type 7: A, B, A′, B′ too)
  double inputGain = 0.0;
  std::array<float, 3> samplerSteps{};   // single: first only; dual: first, left, right
  std::array<ModelComb, 2> combs{};
};

Coefficients sectionCoefficients(const SectionStage& s) { return {s.section.frequencyCoefficient, s.dampingCoefficient}; }
template <class Stage>
Coefficients gridCoefficients(const Stage& s) {
  return {s.grid.frequencyCoefficient, s.grid.dampingCoefficient};
}

ModelComb modelCombOf(const CombResonator& comb, float feedback, const CombDamping& damping) {
  ModelComb model;
  model.length = static_cast<int>(comb.length);
  model.lines = {std::vector<double>(static_cast<std::size_t>(model.length), 0.0),
                 std::vector<double>(static_cast<std::size_t>(model.length), 0.0)};
  model.delay = comb.delay.current;
  model.feedback = feedback;
  model.t = damping.dampingOutputGain;
  return model;
}

ModelSetup setupOf(FilterProbe& f, Network n) {
  ModelSetup m;
  m.network = n;
  m.inputGain = f.inputGain;
  if (n.bank == 0) {
    switch (n.type) {
      case 0: m.stages[0] = sectionCoefficients(f.singleType0); break;
      case 1: m.stages = {sectionCoefficients(f.singleType1.a), gridCoefficients(f.singleType1.b)}; break;
      case 2: m.stages[0] = sectionCoefficients(f.singleType2); break;
      case 3: m.stages = {sectionCoefficients(f.singleType3.a), gridCoefficients(f.singleType3.b)}; break;
      case 4: m.stages[0] = sectionCoefficients(f.singleType4); break;
      case 5: m.stages = {sectionCoefficients(f.singleType5.a), gridCoefficients(f.singleType5.b)}; break;
      case 6: m.combs[0] = modelCombOf(f.comb, f.combFeedback, f.combDamping); break;
      case 7: m.stages = {sectionCoefficients(f.singleType7.a), gridCoefficients(f.singleType7.b)}; break;
      case 8:
        m.stages[0] = sectionCoefficients(f.singleType8.a);
        m.samplerSteps[0] = f.singleType8.sampler.step;
        break;
      default:
        m.stages[0] = sectionCoefficients(f.singleType9.a);
        m.samplerSteps[0] = f.singleType9.sampler.step;
        break;
    }
    return m;
  }
  const auto parallel = [&](const ParallelPair& p) { m.stages = {sectionCoefficients(p.a), gridCoefficients(p.b)}; };
  const auto chains = [&](const TwinChains& c) {
    m.stages = {sectionCoefficients(c.a), gridCoefficients(c.b), gridCoefficients(c.aPrime),
                gridCoefficients(c.bPrime)};
  };
  const auto sampled = [&](const SampledPairs& p) {
    m.stages = {sectionCoefficients(p.a), gridCoefficients(p.b),
                Coefficients{p.a.section.frequencyCoefficient, p.aPrime.twinDampingCoefficient},
                gridCoefficients(p.bPrime)};
    m.samplerSteps = {p.sampler.first.step, p.sampler.left.step, p.sampler.right.step};
  };
  switch (n.type) {
    case 0: parallel(f.dualType0); break;
    case 1: chains(f.dualType1); break;
    case 2: parallel(f.dualType2); break;
    case 3: chains(f.dualType3); break;
    case 4: parallel(f.dualType4); break;
    case 5: chains(f.dualType5); break;
    case 6:
      m.combs = {modelCombOf(f.dualCombA, f.combFeedbackDual, f.dualCombDamping),
                 modelCombOf(f.dualCombB, f.combFeedbackDual, f.dualCombDamping)};
      break;
    case 7:
      m.stages = {sectionCoefficients(f.dualType7.a), gridCoefficients(f.dualType7.columns[0]),
                  gridCoefficients(f.dualType7.columns[1]), gridCoefficients(f.dualType7.columns[2])};
      break;
    case 8: sampled(f.dualType8); break;
    default: sampled(f.dualType9); break;
  }
  return m;
}

/** The network on a stereo sample: the bank's output, before the output stage. */
class NetworkModel {
 public:
  explicit NetworkModel(const ModelSetup& setup) : m_(setup) {
    for (int c = 0; c < 2; ++c) {
      first_[c].step = setup.samplerSteps[0];
      own_[c].step = setup.samplerSteps[static_cast<std::size_t>(1 + c)];
    }
  }

  std::array<double, 2> run(double left, double right) {
    const std::array<double, 2> in{left, right};
    std::array<double, 2> out{};
    if (m_.network.type == 6) {
      for (ModelComb& comb : m_.combs) {
        if (comb.length > 0) comb.run(left, right);
      }
      for (int c = 0; c < 2; ++c) out[static_cast<std::size_t>(c)] = m_.combs[0].output[static_cast<std::size_t>(c)] + (m_.network.bank == 1 ? m_.combs[1].output[static_cast<std::size_t>(c)] : 0.0);
    } else if (m_.network.bank == 0 && m_.network.type >= 8) {
      const float index = first_[0].advance();
      for (int c = 0; c < 2; ++c) {
        first_[c].take(index, in[static_cast<std::size_t>(c)]);
        stage(c, 0).run(first_[c].held, m_.stages[0]);
        out[static_cast<std::size_t>(c)] = stage(c, 0).output(m_.network.type == 8 ? kBand : kLow);
      }
    } else if (m_.network.bank == 1 && m_.network.type >= 8) {
      const float index = first_[0].advance();
      const int which = m_.network.type == 8 ? kBand : kLow;
      for (int c = 0; c < 2; ++c) {
        first_[c].take(index, in[static_cast<std::size_t>(c)]);
        own_[c].take(own_[c].advance(), first_[c].held);
        ModelStage& a = stage(c, 0);
        ModelStage& b = stage(c, 1);
        a.run(own_[c].held, m_.stages[static_cast<std::size_t>(2 * c)]);
        b.run(first_[c].held, m_.stages[static_cast<std::size_t>(2 * c + 1)]);
        out[static_cast<std::size_t>(c)] = a.output(which) + b.output(which);
      }
    } else {
      for (int c = 0; c < 2; ++c) out[static_cast<std::size_t>(c)] = stages(c, in[static_cast<std::size_t>(c)]);
    }
    if (m_.network.bank == 1) {
      for (double& x : out) x *= static_cast<double>(0.7f);
    }
    return out;
  }

 private:
  ModelStage& stage(int channel, int n) { return stages_[static_cast<std::size_t>(channel)][static_cast<std::size_t>(n)]; }

  double stages(int c, double u) {
    const std::array<Coefficients, 4>& k = m_.stages;
    ModelStage& a = stage(c, 0);
    ModelStage& b = stage(c, 1);
    ModelStage& a2 = stage(c, 2);
    ModelStage& b2 = stage(c, 3);
    const int kinds[] = {kHigh, kHigh, kBand, kBand, kLow, kLow};
    if (m_.network.bank == 0) {
      const double gained = u * m_.inputGain;
      switch (m_.network.type) {
        case 0: case 2: case 4:
          a.run(m_.network.type < 4 ? gained : u, k[0]);
          return a.output(kinds[m_.network.type]);
        case 1: case 3: case 5:
          a.run(m_.network.type < 4 ? gained : u, k[0]);
          b.run(a.output(kinds[m_.network.type]), k[1]);
          return b.output(kinds[m_.network.type]);
        default:  // 7
          a.run(u, k[0]);
          b.run(u, k[1]);
          return a.high + b.low;
      }
    }
    switch (m_.network.type) {
      case 0: case 2: case 4: {
        const int which = m_.network.type == 0 ? kHigh : kBand;
        a.run(u, k[0]);
        b.run(u, k[1]);
        return a.output(which) + b.output(which);
      }
      case 1: case 3: case 5: {
        const int which = kinds[m_.network.type];
        a.run(u, k[0]);
        b.run(a.output(which), k[1]);
        a2.run(u, k[2]);
        b2.run(a2.output(which), k[3]);
        return b.output(which) + b2.output(which);
      }
      default:  // 7
        a.run(u, k[0]);
        b.run(u, k[1]);
        a2.run(u, k[2]);
        b2.run(u, k[3]);
        return b.low + a.high + a2.high + b2.low;
    }
  }

  ModelSetup m_;
  std::array<std::array<ModelStage, 4>, 2> stages_{};
  std::array<ModelSampler, 2> first_{};
  std::array<ModelSampler, 2> own_{};
};

double outputStageOf(double bank) {
  const double c = std::max(-2.0, std::min(2.0, bank));
  return (1.0 - 0.25 * std::fabs(c)) * c;
}

// A filter with `network` selected, its cutoff settled at `cut` and its
// coefficients completed, the mix and input gain standing still (mix 1).
void prepare(FilterProbe& filter, Network network, float resonance, float cut) {
  filter.setMix(1.0f);
  filter.setParameter(1, resonance);
  select(filter, network);
  settleCutoff(filter, cut);
  for (int i = 0; i < 32; ++i) filter.smoothParameters();  // comb delays land, glides settle
  filter.mixCurrent = filter.mixTarget = 1.0f;
  filter.mixStep = 0.0f;
  filter.inputGain = filter.inputGainTarget;
  filter.inputGainStep = 0.0f;
}

// ---- The tests ----

class EveryNetwork : public ::testing::TestWithParam<Network> {};

TEST_P(EveryNetwork, FollowsTheModelOnNoise) {
  struct Setting {
    float resonance;
    float cut;
  };
  for (const Setting& s : {Setting{0.3f, 0.2f}, Setting{0.8f, 0.7f}, Setting{1.0f, 0.45f}}) {
    TestContext rig;
    FilterProbe filter(&rig.context);
    prepare(filter, GetParam(), s.resonance, s.cut);
    NetworkModel model(setupOf(filter, GetParam()));
    std::vector<float> left = noise(4000, 31, 0.5f), right = noise(4000, 32, 0.5f);
    const std::vector<float> inLeft = left, inRight = right;
    filter.process(left.data(), right.data(), 4000);
    double worst = 0.0;
    for (std::size_t i = 0; i < left.size(); ++i) {
      const std::array<double, 2> bank = model.run(inLeft[i], inRight[i]);
      worst = std::max({worst, std::fabs(left[i] - outputStageOf(bank[0])), std::fabs(right[i] - outputStageOf(bank[1]))});
    }
    EXPECT_LT(worst, 1e-4) << nameOf(GetParam()) << " res " << s.resonance << " cut " << s.cut;
  }
}

// Where a constant input settles: high- and band-pass outputs at 0, low-pass
// outputs at the input, a comb where its saturated loop comes to rest.
TEST_P(EveryNetwork, SettlesOnAConstantInputWhereTheModelDoes) {
  const Network n = GetParam();
  TestContext rig;
  FilterProbe filter(&rig.context);
  prepare(filter, n, 0.5f, 0.5f);
  const double u = 0.3;
  // The comb's rest: c = S(feedback · c + u), the delay and damping passing DC unchanged.
  double rest = 0.0;
  for (int i = 0; i < 200; ++i) rest = saturate(-std::pow(0.5, static_cast<double>(0.84f)) * rest + u);
  const double dual = static_cast<double>(0.7f);
  const double single[10] = {0.0, 0.0, 0.0, 0.0, u, u, rest, u, 0.0, u};
  const double duals[10] = {0.0, 0.0, 0.0, 0.0, 0.0, 2.0 * u * dual, 2.0 * rest * dual, 2.0 * u * dual, 0.0,
                            2.0 * u * dual};
  const double expected = (n.bank == 0 ? single : duals)[n.type];
  std::vector<float> left(44100, static_cast<float>(u)), right(44100, static_cast<float>(u));
  filter.process(left.data(), right.data(), 44100);
  EXPECT_NEAR(filter.bankOutput.left, expected, 1e-5) << nameOf(n);
  EXPECT_NEAR(filter.bankOutput.right, expected, 1e-5) << nameOf(n);
  EXPECT_NEAR(left.back(), outputStageOf(expected), 1e-5) << nameOf(n);
}

// Hot noise (±5) at the rates' ends with low, middle and full resonance,
// the cutoff moving across its range: every state stays finite and every
// output inside −1..1.
TEST_P(EveryNetwork, StaysFiniteUnderHotNoiseAtEveryRate) {
  const Network n = GetParam();
  for (float rate : {11050.0f, 44100.0f, 196000.0f}) {
    for (float resonance : {0.0f, 0.5f, 1.0f}) {
      TestContext rig(rate);
      FilterProbe filter(&rig.context);
      filter.setMix(1.0f);
      filter.setParameter(1, resonance);
      select(filter, n);
      const std::size_t frames = static_cast<std::size_t>(rate * 0.1f);
      bool finite = true;
      bool bounded = true;
      for (float cut : {0.05f, 1.0f, 0.6f, 0.0f}) {
        filter.setParameter(0, cut);
        std::vector<float> left = noise(frames, 41, 5.0f), right = noise(frames, 42, 5.0f);
        runBlocks(filter, rig.context, left, right);
        finite = finite && std::isfinite(filter.bankOutput.left) && std::isfinite(filter.bankOutput.right);
        for (std::size_t i = 0; i < frames; ++i) {
          bounded = bounded && std::fabs(left[i]) <= 1.0f && std::fabs(right[i]) <= 1.0f;
        }
      }
      EXPECT_TRUE(finite) << nameOf(n) << " at " << rate << " Hz, res " << resonance;
      EXPECT_TRUE(bounded) << nameOf(n) << " at " << rate << " Hz, res " << resonance;
    }
  }
}

// An impulse of 1.0 and one of the smallest normal float, then 256 silent
// blocks of 1,024 frames: no subnormal leaves the filter.
TEST_P(EveryNetwork, RingsOutWithoutSubnormals) {
  const Network n = GetParam();
  for (float impulse : {1.0f, std::numeric_limits<float>::min()}) {
    TestContext rig;
    FilterProbe filter(&rig.context);
    filter.setMix(0.5f);
    select(filter, n);
    filter.setParameter(0, 0.5f);
    std::vector<float> left(1024), right(1024);
    long subnormals = 0;
    for (int block = 0; block <= 256; ++block) {
      std::fill(left.begin(), left.end(), 0.0f);
      std::fill(right.begin(), right.end(), 0.0f);
      if (block == 0) left[0] = right[0] = impulse;
      runBlocks(filter, rig.context, left, right);
      for (std::size_t i = block == 0 ? 1 : 0; i < left.size(); ++i) {
        subnormals += isSubnormal(left[i]) + isSubnormal(right[i]);
      }
    }
    EXPECT_EQ(subnormals, 0) << nameOf(n) << ", impulse " << impulse;
  }
}

INSTANTIATE_TEST_SUITE_P(FilterBank, EveryNetwork, ::testing::ValuesIn(allNetworks()), [](const auto& info) {
  return std::string(info.param.bank == 0 ? "Single" : "Dual") + std::to_string(info.param.type);
});

}  // namespace
