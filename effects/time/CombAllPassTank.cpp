#include "effects/time/CombAllPassTank.h"

#include "effects/base/ChannelPairs.h"

namespace {

inline int32_t advanced(int32_t position, int32_t length) { return position + 1 >= length ? 0 : position + 1; }

// The public-domain Freeverb lengths at 44.1 kHz, kept at every rate.
constexpr std::array<int32_t, CombBank::kCount> kLeftCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int32_t, AllPassBank::kCount> kLeftAllPassLengths = {556, 441, 341, 225};
constexpr int32_t kRightSpread = 23;

template <class Bank>
void clearBank(Bank& bank) {
  for (SampleBuffer& line : bank.buffers) line.clear();
  bank.positions.fill(0);
}

template <class Bank>
void silenceBank(Bank& bank) {
  for (int k = 0; k < static_cast<int>(bank.buffers.size()); ++k) {
    int32_t& position = bank.positions[static_cast<std::size_t>(k)];
    if (++position >= bank.lengths[static_cast<std::size_t>(k)]) position = 0;
    bank.buffers[static_cast<std::size_t>(k)].data[position] = 0.0f;
  }
}

// One comb of processFrame: read, store, write, then move on.
inline float combFrame(CombBank& bank, int k, float x, const TankGains& gains) {
  float* line = bank.buffers[static_cast<std::size_t>(k)].data;
  int32_t& position = bank.positions[static_cast<std::size_t>(k)];
  const float y = zeroIfSubnormal(line[position]);
  float& store = bank.stores[static_cast<std::size_t>(k)];
  store = zeroIfSubnormal(static_cast<float>(static_cast<double>(gains.damp2) * y +
                                             static_cast<double>(store) * static_cast<double>(gains.damp)));
  line[position] = static_cast<float>(static_cast<double>(gains.feedback) * store + static_cast<double>(x));
  if (++position >= bank.lengths[static_cast<std::size_t>(k)]) position = 0;
  return y;
}

inline float allPassFrame(AllPassBank& bank, int j, float s) {
  float* line = bank.buffers[static_cast<std::size_t>(j)].data;
  int32_t& position = bank.positions[static_cast<std::size_t>(j)];
  const float b = zeroIfSubnormal(line[position]);
  line[position] = static_cast<float>(static_cast<double>(b) * 0.5 + static_cast<double>(s));
  if (++position >= bank.lengths[static_cast<std::size_t>(j)]) position = 0;
  return b - s;
}

}  // namespace

void CombAllPassTank::allocate(RegisteredBufferList* regions) {
  for (int k = 0; k < CombBank::kCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    leftCombs.lengths[i] = kLeftCombLengths[i];
    rightCombs.lengths[i] = kLeftCombLengths[i] + kRightSpread;
  }
  for (int j = 0; j < AllPassBank::kCount; ++j) {
    const auto i = static_cast<std::size_t>(j);
    leftAllPasses.lengths[i] = kLeftAllPassLengths[i];
    rightAllPasses.lengths[i] = kLeftAllPassLengths[i] + kRightSpread;
  }
  for (std::size_t k = 0; k < CombBank::kCount; ++k) {
    rightCombs.buffers[k].init(rightCombs.lengths[k], true, true, regions);
    leftCombs.buffers[k].init(leftCombs.lengths[k], true, true, regions);
  }
  for (std::size_t j = 0; j < AllPassBank::kCount; ++j) {
    leftAllPasses.buffers[j].init(leftAllPasses.lengths[j], true, true, regions);
    rightAllPasses.buffers[j].init(rightAllPasses.lengths[j], true, true, regions);
  }
}

void CombAllPassTank::clear() {
  clearBank(leftCombs);
  clearBank(rightCombs);
  leftCombs.stores.fill(0.0f);
  rightCombs.stores.fill(0.0f);
  clearBank(leftAllPasses);
  clearBank(rightAllPasses);
}

void CombAllPassTank::silenceFrame() {
  silenceBank(leftCombs);
  silenceBank(leftAllPasses);
  silenceBank(rightCombs);
  silenceBank(rightAllPasses);
}

void CombAllPassTank::runBoth(const float* x, float* outLeft, float* outRight, int frames, const TankGains& gains) {
  const DoublePair feedback = {gains.feedback, gains.feedback};
  const DoublePair damp = {gains.damp, gains.damp};
  const DoublePair damp2 = {gains.damp2, gains.damp2};
  const DoublePair half = {0.5, 0.5};
  std::array<DoublePair, CombBank::kCount> stores;
  for (std::size_t k = 0; k < CombBank::kCount; ++k) stores[k] = DoublePair{leftCombs.stores[k], rightCombs.stores[k]};
  for (int n = 0; n < frames; ++n) {
    const DoublePair in = {x[n], x[n]};
    DoublePair sum = {0.0, 0.0};
#pragma GCC unroll 8
    for (std::size_t k = 0; k < CombBank::kCount; ++k) {
      const int32_t left = advanced(leftCombs.positions[k], leftCombs.lengths[k]);
      const int32_t right = advanced(rightCombs.positions[k], rightCombs.lengths[k]);
      leftCombs.positions[k] = left;
      rightCombs.positions[k] = right;
      float* lineLeft = leftCombs.buffers[k].data + left;
      float* lineRight = rightCombs.buffers[k].data + right;
      const DoublePair y = {*lineLeft, *lineRight};
      stores[k] = roundedToFloats(y * damp2 + stores[k] * damp);
      const FloatPair written = __builtin_convertvector(stores[k] * feedback + in, FloatPair);
      *lineLeft = written[0];
      *lineRight = written[1];
      sum = roundedToFloats(sum + y);
    }
#pragma GCC unroll 4
    for (std::size_t j = 0; j < AllPassBank::kCount; ++j) {
      const int32_t left = advanced(leftAllPasses.positions[j], leftAllPasses.lengths[j]);
      const int32_t right = advanced(rightAllPasses.positions[j], rightAllPasses.lengths[j]);
      leftAllPasses.positions[j] = left;
      rightAllPasses.positions[j] = right;
      float* lineLeft = leftAllPasses.buffers[j].data + left;
      float* lineRight = rightAllPasses.buffers[j].data + right;
      const DoublePair b = {*lineLeft, *lineRight};
      const FloatPair written = __builtin_convertvector(b * half + sum, FloatPair);
      *lineLeft = written[0];
      *lineRight = written[1];
      sum = roundedToFloats(b - sum);
    }
    outLeft[n] = static_cast<float>(sum[0]);
    outRight[n] = static_cast<float>(sum[1]);
  }
  for (std::size_t k = 0; k < CombBank::kCount; ++k) {
    leftCombs.stores[k] = static_cast<float>(stores[k][0]);
    rightCombs.stores[k] = static_cast<float>(stores[k][1]);
  }
}

void CombAllPassTank::runFrame(float x, const TankGains& gains, float& outLeft, float& outRight) {
  float sL = 0.0f;
  float sR = 0.0f;
  for (int k = 0; k < CombBank::kCount; ++k) {
    sL += combFrame(leftCombs, k, x, gains);
    sR += combFrame(rightCombs, k, x, gains);
  }
  for (int j = 0; j < AllPassBank::kCount; ++j) {
    sL = allPassFrame(leftAllPasses, j, sL);
    sR = allPassFrame(rightAllPasses, j, sR);
  }
  outLeft = sL;
  outRight = sR;
}
