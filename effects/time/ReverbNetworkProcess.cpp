// The per-frame work of the network, a block at a time: each bank's four
// lanes side by side as one four-float vector, the state in locals for the
// block, the line writes and reads lane by lane. Single precision where the
// network is, double where it sums or offsets; the same values as one frame
// at a time. Audio thread; nothing allocates.

#include <cstring>

#include "effects/base/DenormalGuards.h"
#include "effects/time/ReverbNetwork.h"

namespace {

using Lanes = float __attribute__((vector_size(16)));
using LaneIndices = int32_t __attribute__((vector_size(16)));
using LaneDoubles = double __attribute__((vector_size(32)));

inline Lanes load(const LaneVector& v) {
  Lanes lanes;
  std::memcpy(&lanes, v.data(), sizeof lanes);
  return lanes;
}

inline void store(LaneVector& v, Lanes lanes) { std::memcpy(v.data(), &lanes, sizeof lanes); }

inline Lanes splat(float value) { return Lanes{value, value, value, value}; }

// Adds `step` and stops at `target`: a glide never runs past it.
inline Lanes glided(Lanes current, Lanes step, Lanes target) {
  const Lanes next = current + step;
  const Lanes above = next > target ? target : next;
  const Lanes below = next < target ? target : next;
  return step > 0.0f ? above : (step < 0.0f ? below : current);
}

// The read positions `delay` behind `writeIndex`: truncate(index − delay)
// toward zero, then the line's length added where it is negative, as the
// network is tuned (a line of prime length P reads P frames back, or P − 1
// while the index is below P). The delay is held to what the line holds
// first, whatever rate it came from. Done in integers, exactly: for a whole
// index w, truncate(w − d) is w − ceil(d) where w is above floor(d), and
// w − floor(d) up to it.
inline LaneIndices readPositions(int32_t writeIndex, int32_t length, Lanes delay) {
  const float longest = static_cast<float>(length - 2);
  delay = delay > longest ? splat(longest) : delay;
  delay = delay < 0.0f ? splat(0.0f) : delay;
  const LaneIndices below = __builtin_convertvector(delay, LaneIndices);
  const LaneIndices above = below + (__builtin_convertvector(below, Lanes) < delay ? 1 : 0);
  const LaneIndices index = {writeIndex, writeIndex, writeIndex, writeIndex};
  const LaneIndices position = index - (index > below ? above : below);
  return position + (position < 0 ? LaneIndices{length, length, length, length} : LaneIndices{0, 0, 0, 0});
}

inline int32_t advanced(int32_t index, int32_t length) { return index + 1 >= length ? 0 : index + 1; }

// One bank's state for the block.
struct BankState {
  explicit BankState(BankLines& bank)
      : longCurrent(load(bank.longCurrent)),
        longStep(load(bank.longStep)),
        longTarget(load(bank.longTarget)),
        shortCurrent(load(bank.shortCurrent)),
        shortStep(load(bank.shortStep)),
        shortTarget(load(bank.shortTarget)),
        twoAgo(load(bank.historyTwoAgo)),
        oneAgo(load(bank.historyOneAgo)),
        shortWrite(bank.shortLines.writeIndex),
        shortLength(bank.shortLines.length),
        longWrite(bank.longLines.writeIndex),
        longLength(bank.longLines.length) {
    // Settled delays (the usual case) skip the glides: a zero step leaves them where they are.
    for (std::size_t i = 0; i < 4; ++i) gliding = gliding || bank.longStep[i] != 0.0f || bank.shortStep[i] != 0.0f;
    for (std::size_t i = 0; i < 4; ++i) {
      shortLines[i] = bank.shortLines.lines[i].data;
      longLines[i] = bank.longLines.lines[i].data;
    }
  }

  // Glides, all-pass, short line, long line: answers the long lines' reads.
  __attribute__((always_inline)) Lanes run(float x, Lanes feedback, float allPassFeedback) {
    if (gliding) {
      longCurrent = glided(longCurrent, longStep, longTarget);
      shortCurrent = glided(shortCurrent, shortStep, shortTarget);
    }
    const Lanes u = splat(x) + feedback;
    allPassOut = splat(0.667f) * u + twoAgo;
    const Lanes w = u + splat(allPassFeedback) * allPassOut;
    const LaneIndices shortRead = readPositions(shortWrite, shortLength, shortCurrent);
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) shortLines[i][shortWrite] = w[i];
    shortReads = Lanes{shortLines[0][shortRead[0]], shortLines[1][shortRead[1]], shortLines[2][shortRead[2]],
                       shortLines[3][shortRead[3]]};
    shortWrite = advanced(shortWrite, shortLength);
    twoAgo = oneAgo;
    oneAgo = shortReads;

    const LaneIndices longRead = readPositions(longWrite, longLength, longCurrent);
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) longLines[i][longWrite] = allPassOut[i];
    longReads = Lanes{longLines[0][longRead[0]], longLines[1][longRead[1]], longLines[2][longRead[2]],
                      longLines[3][longRead[3]]};
    longWrite = advanced(longWrite, longLength);
    return longReads;
  }

  void storeInto(BankLines& bank) const {
    store(bank.longCurrent, longCurrent);
    store(bank.shortCurrent, shortCurrent);
    store(bank.historyTwoAgo, twoAgo);
    store(bank.historyOneAgo, oneAgo);
    store(bank.allPassOutputs, allPassOut);
    store(bank.shortReads, shortReads);
    store(bank.longReads, longReads);
    bank.shortLines.writeIndex = shortWrite;
    bank.longLines.writeIndex = longWrite;
  }

  Lanes longCurrent, longStep, longTarget;
  Lanes shortCurrent, shortStep, shortTarget;
  Lanes twoAgo, oneAgo;
  Lanes allPassOut{}, shortReads{}, longReads{};
  int32_t shortWrite, shortLength, longWrite, longLength;
  bool gliding = false;
  float* shortLines[4];
  float* longLines[4];
};

using LanePair = double __attribute__((vector_size(16)));

// Four lane pairs, (first[i], second[i]) for i = 0 to 3, each pair summed
// in double in lane order: two sums side by side.
inline LanePair pairSums(Lanes low, Lanes high) {
  const LaneDoubles lows = __builtin_convertvector(low, LaneDoubles);
  const LaneDoubles highs = __builtin_convertvector(high, LaneDoubles);
  return __builtin_shufflevector(lows, lows, 0, 1) + __builtin_shufflevector(lows, lows, 2, 3) +
         __builtin_shufflevector(highs, highs, 0, 1) + __builtin_shufflevector(highs, highs, 2, 3);
}

// Each lane's neighbour less (half + 1e-18), in double: the offset keeps the
// recirculating values away from denormal numbers as the tail dies out.
inline Lanes reflected(Lanes neighbours, float half) {
  const double offset = static_cast<double>(half) + kNewerDenormalGuard;
  return __builtin_convertvector(
      __builtin_convertvector(neighbours, LaneDoubles) - LaneDoubles{offset, offset, offset, offset}, Lanes);
}

}  // namespace

void ReverbNetwork::runBlock(const float* xL, const float* xR, float* wetOutLeft, float* wetOutRight, int frames) {
  if (frames < 1) return;
  BankState first(bank1);
  BankState second(bank2);
  Lanes state1 = load(gains1.filterState);
  Lanes state2 = load(gains2.filterState);
  const Lanes loop1 = load(gains1.loopGains);
  const Lanes loop2 = load(gains2.loopGains);
  const Lanes damping1 = load(gains1.stateDamping);
  const Lanes damping2 = load(gains2.stateDamping);
  Lanes toBank1 = load(feedbackToBank1);
  Lanes toBank2 = load(feedbackToBank2);
  Lanes reflection1Lanes{};
  Lanes reflection2Lanes{};
  const Lanes rotation = splat(rotationGain);
  for (int n = 0; n < frames; ++n) {
    const Lanes reads1 = first.run(xL[n], toBank1, allPassFeedback);
    const Lanes reads2 = second.run(xR[n], toBank2, allPassFeedback);
    // The damping filter subtracts its previous output.
    state1 = loop1 * reads1 - damping1 * state1;
    state2 = loop2 * reads2 - damping2 * state2;
    // Both banks' half sums, 0.5 × their four lanes added in double in lane order.
    const LanePair halves = LanePair{0.5, 0.5} * pairSums(__builtin_shufflevector(state1, state2, 0, 4, 1, 5),
                                                           __builtin_shufflevector(state1, state2, 2, 6, 3, 7));
    half1 = static_cast<float>(halves[0]);
    half2 = static_cast<float>(halves[1]);
    reflection1Lanes = reflected(__builtin_shufflevector(state1, state1, 1, 2, 3, 0), half1);
    reflection2Lanes = reflected(__builtin_shufflevector(state2, state2, 3, 0, 1, 2), half2);
    toBank2 = (reflection1Lanes - reflection2Lanes) * rotation;
    toBank1 = (reflection1Lanes + reflection2Lanes) * rotation;
    // Left: fb2[0] + fb2[1] + fb1[2] + fb1[3]; right: fb1[0] + fb1[1] + fb2[2] + fb2[3].
    const LanePair wet = pairSums(__builtin_shufflevector(toBank2, toBank1, 0, 4, 1, 5),
                                  __builtin_shufflevector(toBank1, toBank2, 2, 6, 3, 7));
    wetOutLeft[n] = static_cast<float>(wet[0]);
    wetOutRight[n] = static_cast<float>(wet[1]);
  }
  first.storeInto(bank1);
  second.storeInto(bank2);
  store(gains1.filterState, state1);
  store(gains2.filterState, state2);
  store(reflection1, reflection1Lanes);
  store(reflection2, reflection2Lanes);
  store(feedbackToBank1, toBank1);
  store(feedbackToBank2, toBank2);
  wetLeft = wetOutLeft[frames - 1];
  wetRight = wetOutRight[frames - 1];
}
