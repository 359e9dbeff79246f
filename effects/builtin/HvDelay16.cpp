#include "effects/builtin/HvDelay16.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <new>
#include <type_traits>

#include "effects/base/ChannelPairs.h"
#include "effects/base/EffectValueFormat.h"
#include "effects/base/HeldValues.h"
#include "effects/base/SlowestTempo.h"
#include "effects/base/ValueSmoother.h"
#include "foundation/FloatRuns.h"
#include "foundation/HvSystemInfo.h"

// The targets cross threads without a lock; they must be plain atomic stores.
static_assert(std::atomic<double>::is_always_lock_free && std::atomic<float>::is_always_lock_free);

namespace {

constexpr float kDefaultTime = 0.5f;
constexpr float kDefaultFeedback = 0.78f;
constexpr double kFeedbackScale = static_cast<double>(0.99f);
// Added to every sample written, so that a decaying echo settles on a tiny
// normal value instead of running down into denormal numbers.
constexpr double kDenormalOffset = static_cast<double>(1e-18f);

const char* const kParameterNames[HvDelay16::kParameterCount] = {"Delay_Left", "Delay_Right", "Feedback"};
const float kDefaults[HvDelay16::kParameterCount] = {kDefaultTime, kDefaultTime, kDefaultFeedback};

// Each channel's read point its own `time` samples behind `writePosition`
// (the time held inside the line, NaN as 0): the earlier sample, the later
// one, and the later one's weight as a float.
struct BehindReads {
  uint32_t earlier[2];
  uint32_t later[2];
  DoublePair weight;
};

inline BehindReads readsBehind(DoublePair time, uint32_t writePosition, uint32_t length) {
  const DoublePair zero = bothLanes(0.0);
  const DoublePair longest = bothLanes(static_cast<double>(length - 1));
  time = selected(time > zero, time, zero);
  time = selected(time > longest, longest, time);
  DoublePair position = bothLanes(static_cast<double>(writePosition)) - time;
  position = selected(position < zero, position + bothLanes(static_cast<double>(length)), position);
  // 0 ≤ position ≤ length, far below 2^31: the signed conversion truncates as the unsigned one would.
  const IntPair whole = __builtin_convertvector(position, IntPair);
  BehindReads reads;
  reads.weight = roundedToFloats(bothLanes(1.0) - (position - __builtin_convertvector(whole, DoublePair)));
  for (int lane = 0; lane < 2; ++lane) {
    uint32_t i0 = static_cast<uint32_t>(whole[lane]);
    // A position a hair below 0 can round up to the length itself: that is 0.
    if (i0 >= length) i0 = 0;
    reads.earlier[lane] = i0;
    reads.later[lane] = i0 + 1 >= length ? 0 : i0 + 1;
  }
  return reads;
}

// The soft-clipped sample with feedback that a frame writes into the lines, as floats.
inline FloatPair lineWrite(DoublePair input, DoublePair last, DoublePair feedback) {
  const DoublePair x = roundedToFloats(input + feedback * last);
  const DoublePair curve = roundedToFloats(bothLanes(1.0) - bothLanes(0.25) * magnitudes(x));
  return __builtin_convertvector(x * curve + bothLanes(kDenormalOffset), FloatPair);
}

// Both channels of one frame, side by side: the soft-clipped write with
// feedback at `writePosition`, the interpolated read each channel's own time
// back, and the dry/wet output. `last` holds each channel's own previous
// read, so the channels never cross.
inline DoublePair delayFrame(DoublePair input, float* lineLeft, float* lineRight, DoublePair& last,
                             const BehindReads& reads, uint32_t writePosition, DoublePair feedback, DoublePair dry,
                             DoublePair wet) {
  const FloatPair written = lineWrite(input, last, feedback);
  lineLeft[writePosition] = written[0];
  lineRight[writePosition] = written[1];
  // The weight belongs to the later sample: at fraction 0 the read is the later one.
  const DoublePair a = {static_cast<double>(lineLeft[reads.earlier[0]]), static_cast<double>(lineRight[reads.earlier[1]])};
  const DoublePair b = {static_cast<double>(lineLeft[reads.later[0]]), static_cast<double>(lineRight[reads.later[1]])};
  last = roundedToFloats(a + (b - a) * reads.weight);
  return input * dry + last * wet;
}

// Finite and not −0: a value that an interpolation between two copies of itself gives back.
bool plainEcho(float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  return (bits & 0x7f800000u) != 0x7f800000u && bits != 0x80000000u;
}

// Whether every sample of `line` from `start` on, `count` of them and going
// round past the end, has the bits of `value`.
// (`count` may be a constant, so that the runs unroll where the span does not go round.)
template <typename Count>
inline bool spanHolds(const float* line, uint32_t length, uint32_t start, Count count, float value) {
  if (start + count <= length) return allHaveBits(line + start, count, value);
  const uint32_t before = length - start;
  return allHaveBits(line + start, static_cast<int>(before), value) &&
         allHaveBits(line, static_cast<int>(count - before), value);
}

// Both lines at once, as their spans go round at the same place.
template <typename Count>
[[gnu::always_inline]] inline void fillSpans(float* left, float* right, uint32_t length, uint32_t start,
                                             Count count, float leftValue, float rightValue) {
  if (start + count <= length) {
    fillFloats(left + start, count, leftValue);
    fillFloats(right + start, count, rightValue);
    return;
  }
  const uint32_t before = length - start;
  fillFloats(left + start, static_cast<int>(before), leftValue);
  fillFloats(left, static_cast<int>(count - before), leftValue);
  fillFloats(right + start, static_cast<int>(before), rightValue);
  fillFloats(right, static_cast<int>(count - before), rightValue);
}

// A position below twice the length, taken back into the line (no division: this runs on every call).
uint32_t wrapped(uint32_t position, uint32_t length) { return position >= length ? position - length : position; }

// The reads of the frames after the first stay within this many samples of
// where the first one's reads are: the read position moves on one sample a
// frame, and rounding can put each frame's whole part, and the first one's,
// one sample off either way.
constexpr uint32_t kReadSlack = 2;

constexpr uint32_t kFloatsPerCacheLine = 16;

}  // namespace

HvDelay16::HvDelay16(int id, HvSystemInfo* context, const NoteValueSplit* syncLists)
    : HvEffect(id, kParameterCount, context, syncLists) {
  setName("Delay16");
  lineLength = lineLengthFor(context->samplesPerBeat);
  logicalCapacity = lineLength + 1;
  lineLeft.init(0, true, true, memoryRegions);
  lineRight.init(0, true, true, memoryRegions);
  sizeLinesForRate();
  sampleRateChanged(false);
  for (int i = 0; i < kParameterCount; ++i) {
    setParameterName(i, kParameterNames[i]);
    setStoredValue(i, kDefaults[i]);
    setParameter(i, kDefaults[i]);
  }
  addBpmListener(context->tempoListeners, this);
}

HvDelay16::~HvDelay16() { removeBpmListener(context->tempoListeners, this); }

int HvDelay16::sixteenthsForValue(float value) {
  const double v = std::isnan(value) ? 0.0 : std::clamp(static_cast<double>(value), 0.0, 1.0);
  return static_cast<int>(v * 15.0 + 0.5) + 1;
}

uint32_t HvDelay16::lineLengthFor(float samplesPerBeat) {
  const double length = static_cast<double>(samplesPerBeat) * 4.0 + 4.0;
  if (!(length > 0.0)) return 0;
  return static_cast<uint32_t>(std::min(length, static_cast<double>(INT_MAX)));
}

double HvDelay16::targetForValue(float value) const {
  return sixteenthsForValue(value) * 0.25 * static_cast<double>(context->samplesPerBeat);
}

void HvDelay16::process(float* left, float* right, int frames) {
  if (frames < 1 || lineLength == 0) return;
  if (frames > 1 && repeatedOneFrame(left, right, frames)) return;
  const uint32_t length = lineLength;
  const DoublePair feedbackGain = bothLanes(static_cast<double>(feedback.load(std::memory_order_relaxed)));
  float* const samplesLeft = lineLeft.data;
  float* const samplesRight = lineRight.data;
  // The glides and the write position in locals for the block: the line stores cannot move them.
  double timeLeft = currentTimeLeft;
  double timeRight = currentTimeRight;
  double mix = currentMix;
  uint32_t write = writePosition;
  DoublePair last = {static_cast<double>(lastLeft), static_cast<double>(lastRight)};
  for (int i = 0; i < frames; ++i) {
    timeLeft += timeStepLeft;
    mix += mixStep;
    timeRight += timeStepRight;
    const double dry = static_cast<double>(static_cast<float>(1.0 - mix));
    const BehindReads reads = readsBehind(DoublePair{timeLeft, timeRight}, write, length);
    storePair(left, right, i,
              delayFrame(pairAt(left, right, i), samplesLeft, samplesRight, last, reads, write, feedbackGain,
                         bothLanes(dry), bothLanes(mix)));
    if (++write >= length) write = 0;
  }
  currentTimeLeft = timeLeft;
  currentTimeRight = timeRight;
  currentMix = mix;
  writePosition = write;
  writtenLeft.addUnknown(static_cast<uint32_t>(frames));
  writtenRight.addUnknown(static_cast<uint32_t>(frames));
  lastLeft = static_cast<float>(last[0]);
  lastRight = static_cast<float>(last[1]);
}

// A settled delay fed the same sample over and over (a synthesizer at rest
// leaves a constant of the order of 1e-18 through its filters' offsets)
// repeats one frame: with every glide at its target and the lines holding
// the echo that fed back last wherever this call's frames read, each frame
// reads that echo again (an interpolation between two copies of a plain
// value gives the value), feeds it back, writes what the first one wrote and
// answers the first one's output. The first frame is worked out as the
// frame-by-frame loop does; the others are its copies, bit for bit.
bool HvDelay16::repeatedOneFrame(float* left, float* right, int frames) {
  if (!allHaveBits(left, frames, left[0]) || !allHaveBits(right, frames, right[0])) return false;
  float outLeft = left[0];
  float outRight = right[0];
  if (!processHeldRun(outLeft, outRight, frames)) return false;
  fillFloats(left, frames, outLeft);
  fillFloats(right, frames, outRight);
  return true;
}

bool HvDelay16::processHeldRun(float& left, float& right, int frames) {
  if (frames < 2 || lineLength == 0) return false;
  // The engine's calls are a control tick long: with the count known, the runs of samples unroll.
  constexpr int kTickFrames = 32;
  if (frames == kTickFrames) return repeatedFrame(left, right, std::integral_constant<int, kTickFrames>{});
  return repeatedFrame(left, right, frames);
}

template <typename Frames>
bool HvDelay16::repeatedFrame(float& left, float& right, Frames frameCount) {
  if (timeStepLeft != 0.0 || timeStepRight != 0.0 || mixStep != 0.0) return false;
  if (!plainEcho(lastLeft) || !plainEcho(lastRight)) return false;
  const uint32_t length = lineLength;
  const auto count = static_cast<uint32_t>(static_cast<int>(frameCount));
  const uint32_t write = writePosition;
  // Every glide step is 0: each frame's add leaves what the first one's gives.
  const double timeLeft = currentTimeLeft + timeStepLeft;
  const double timeRight = currentTimeRight + timeStepRight;
  const double mix = currentMix + mixStep;
  const BehindReads reads = readsBehind(DoublePair{timeLeft, timeRight}, write, length);

  // The samples the frames read, which must hold the echo, and lie apart
  // from the ones they write.
  const uint32_t span = count + 2 * kReadSlack;
  if (span + count > length) return false;
  const float* const lines[2] = {lineLeft.data, lineRight.data};
  WrittenRuns* const written[2] = {&writtenLeft, &writtenRight};
  const float echoes[2] = {lastLeft, lastRight};
  bool linesRead = false;
  for (int lane = 0; lane < 2; ++lane) {
    const uint32_t start = wrapped(reads.earlier[lane] + length - (kReadSlack - 1), length);
    const uint32_t ahead = wrapped(start + length - write, length);
    if (ahead < count || ahead + span > length) return false;
    // The sample `ahead` past the write position was written `length - ahead` writes ago.
    const uint32_t oldest = length - ahead;
    switch (written[lane]->holds(oldest - (span - 1), oldest, echoes[lane])) {
      case WrittenRuns::Answer::held:
        break;
      case WrittenRuns::Answer::notHeld:
        return false;
      case WrittenRuns::Answer::unknown:
        if (!spanHolds(lines[lane], length, start, span, echoes[lane])) return false;
        linesRead = true;
        break;
    }
  }

  const DoublePair last = {static_cast<double>(lastLeft), static_cast<double>(lastRight)};
  const DoublePair input = {static_cast<double>(left), static_cast<double>(right)};
  const FloatPair sample =
      lineWrite(input, last, bothLanes(static_cast<double>(feedback.load(std::memory_order_relaxed))));
  const double dry = static_cast<double>(static_cast<float>(1.0 - mix));
  const FloatPair output = __builtin_convertvector(input * bothLanes(dry) + last * bothLanes(mix), FloatPair);
  // Lines that hold this sample throughout stay as they are.
  if (!writtenLeft.latestHold(sample[0], length) || !writtenRight.latestHold(sample[1], length)) {
    fillSpans(lineLeft.data, lineRight.data, length, write, frameCount, sample[0], sample[1]);
  }
  // The samples two calls on are the next to be written and have long left the cache: they are fetched while the
  // engine runs its next tick.
  if (4 * count <= length) {
    for (uint32_t ahead = 2 * count; ahead < 4 * count; ahead += kFloatsPerCacheLine) {
      __builtin_prefetch(lineLeft.data + wrapped(write + ahead, length), 1);
      __builtin_prefetch(lineRight.data + wrapped(write + ahead, length), 1);
    }
  }
  writtenLeft.add(sample[0], count);
  writtenRight.add(sample[1], count);
  left = output[0];
  right = output[1];

  currentTimeLeft = timeLeft;
  currentTimeRight = timeRight;
  currentMix = mix;
  writePosition = wrapped(write + count, length);
  ++repeatedCalls;
  recordedCalls += !linesRead;
  return true;
}

void HvDelay16::setParameter(int index, float value) {
  HvEffect::setParameter(index, value);
  switch (index) {
    case 0:
      targetTimeLeft.store(targetForValue(value), std::memory_order_relaxed);
      break;
    case 1:
      targetTimeRight.store(targetForValue(value), std::memory_order_relaxed);
      break;
    case 2:
      // Held into 0..1 (NaN as 0): above 1 the feedback would grow without
      // bound through the soft clip, and NaN would fill both lines.
      feedback.store(static_cast<float>(static_cast<double>(heldUnit(value)) * kFeedbackScale),
                     std::memory_order_relaxed);
      break;
    default:
      break;
  }
}

void HvDelay16::reset() {}

void HvDelay16::smoothParameters() {
  const double rate = static_cast<double>(context->smoothingRate);
  // A NaN mix would make every later output NaN; it counts as 0.
  mixStep = glideStep(static_cast<double>(nanAsZero(mixTarget.load(std::memory_order_relaxed))), currentMix, rate);
  timeStepLeft = glideStep(targetTimeLeft.load(std::memory_order_relaxed), currentTimeLeft, rate);
  timeStepRight = glideStep(targetTimeRight.load(std::memory_order_relaxed), currentTimeRight, rate);
}

void HvDelay16::sampleRateChanged(bool tempoChange) {
  // The tempo path runs on the audio thread and must not allocate; only a
  // new sample rate, which the host sets outside processing, sizes the lines.
  if (!tempoChange && context->sampleRate != linesSizedForRate) sizeLinesForRate();
  applyLineLength();
  setParameter(0, getValue(0));
  setParameter(1, getValue(1));
  const double length = static_cast<double>(lineLength);
  if (currentTimeLeft >= length) currentTimeLeft = targetTimeLeft.load(std::memory_order_relaxed);
  if (currentTimeRight >= length) currentTimeRight = targetTimeRight.load(std::memory_order_relaxed);
  if (writePosition >= lineLength) writePosition = 0;
}

bool HvDelay16::getPropertyFlag() { return true; }

void HvDelay16::setMix(float mix) { mixTarget.store(mix, std::memory_order_relaxed); }

void HvDelay16::getParameterDisplay(int, float, char* text, std::size_t textSize) {
  writeEffectText(text, textSize, "todo");
}

void HvDelay16::bpmChanged() { sampleRateChanged(true); }

void HvDelay16::sizeLinesForRate() {
  const float rate = context->sampleRate;
  // Tried once per rate, even when it fails, so that the rate set-up the
  // tempo path repeats on the audio thread never allocates.
  linesSizedForRate = rate;
  // One sample more than the longest line, as the lines were always allocated.
  const double needed = static_cast<double>(lineLengthFor(slowestSamplesPerBeat(rate))) + 1.0;
  if (!(needed <= static_cast<double>(INT_MAX))) {
    status = 1;
    return;
  }
  status = 2;
  try {
    // Growing keeps the content, so a rate change clears only what a line
    // grown past its longest use would have lost anyway (applyLineLength).
    lineLeft.resizeFloatBuffer(static_cast<int>(needed));
    lineRight.resizeFloatBuffer(static_cast<int>(needed));
  } catch (const std::bad_alloc&) {
    // The old lines stay; applyLineLength keeps the length within them.
    status = 1;
    return;
  }
  status = 0;
}

void HvDelay16::applyLineLength() {
  uint32_t length = lineLengthFor(context->samplesPerBeat);
  const uint32_t available = static_cast<uint32_t>(std::max(std::min(lineLeft.capacity, lineRight.capacity), 0));
  if (length > available) length = available;
  if (length > logicalCapacity) {
    // Where a line would have been allocated anew it starts from silence.
    logicalCapacity = length;
    std::fill(lineLeft.data, lineLeft.data + length, 0.0f);
    std::fill(lineRight.data, lineRight.data + length, 0.0f);
  }
  lineLength = length;
  // Counted back from the write position, a line of another length holds other samples.
  writtenLeft.clear();
  writtenRight.clear();
  lineLeft.size = static_cast<int>(length);
  lineRight.size = static_cast<int>(length);
}
