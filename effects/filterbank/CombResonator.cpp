#include "effects/filterbank/CombResonator.h"

#include "effects/base/DenormalGuards.h"
#include "effects/base/LineReads.h"
#include "effects/base/SoftSaturation.h"

namespace {

// The first-order low-pass y = t·(w + w_prev), w = (x − (t − 1)·w_prev) / (1 + t).
void damp(CombChannel& channel, const CombDamping& damping) {
  const float w = static_cast<float>((static_cast<double>(channel.delayed) -
                                      static_cast<double>(damping.dampingFeedback) *
                                          static_cast<double>(channel.dampState)) *
                                     static_cast<double>(damping.dampingInputGain));
  channel.combOutput = static_cast<float>((static_cast<double>(w) + static_cast<double>(channel.dampState)) *
                                          static_cast<double>(damping.dampingOutputGain));
  channel.dampState = w;
}

float saturatedDrive(const CombChannel& channel, float feedback, float input) {
  const float drive = static_cast<float>(static_cast<double>(channel.combOutput) * static_cast<double>(feedback) +
                                         static_cast<double>(input));
  return softSaturated(drive);
}

float writeAndRead(float* line, uint32_t writeIndex, float saturated, const ReadPoint& point) {
  line[writeIndex] = static_cast<float>(static_cast<double>(saturated) + kNewerDenormalGuard);
  const double first = static_cast<double>(line[point.index]);
  return static_cast<float>(first + (static_cast<double>(line[point.next]) - first) * point.fraction);
}

}  // namespace

void runComb(CombResonator& comb, float inputLeft, float inputRight, float feedback, const CombDamping& damping) {
  const float saturatedLeft = saturatedDrive(comb.left, feedback, inputLeft);
  damp(comb.right, damping);
  const float saturatedRight = saturatedDrive(comb.right, feedback, inputRight);

  const int32_t length = static_cast<int32_t>(comb.length);
  // A delay still in samples of an older, higher rate is held to the line.
  const double delay = heldDelay(static_cast<double>(comb.delay.current), static_cast<double>(length - 1));
  float position = static_cast<float>(static_cast<double>(comb.writeIndex) - delay);
  if (position <= -1.0f) position = static_cast<float>(static_cast<double>(position) + static_cast<double>(length));
  const ReadPoint point = circularReadPoint(static_cast<double>(position), length);

  comb.left.delayed = writeAndRead(comb.bufferLeft.data, comb.writeIndex, saturatedLeft, point);
  comb.right.delayed = writeAndRead(comb.bufferRight.data, comb.writeIndex, saturatedRight, point);
  if (++comb.writeIndex >= comb.length) comb.writeIndex = 0;

  damp(comb.left, damping);
}
