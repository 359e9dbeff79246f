#include "effects/filterbank/HvFUMFilter.h"

#include "effects/filterbank/BreakpointTables.h"

namespace {

const char* const kParameterNames[HvFUMFilter::kParameterCount] = {"cut", "res", "ft10", "vm"};
// 0.1499, not 0.15: the single bank.
const float kDefaults[HvFUMFilter::kParameterCount] = {0.0f, 1.0f, 0.11f, 0.1499f};

constexpr std::array<CurvePoint, 10> kInputGainCurve = {{
    {1.0f, 0.0f},
    {1.0f, 0.0f},
    {1.0f, 0.0f},
    {1.0f, -0.4f},
    {0.6f, -0.2f},
    {0.4f, -0.1f},
    {0.3f, -0.1f},
    {0.2f, -0.12f},
    {0.08f, -0.03f},
    {0.05f, 0.05f},  // reached only at a cutoff of exactly 1, with fraction 0
}};

constexpr int kCombConstructedLength = 500;
constexpr int kDualCombConstructedLength = 512;

void buildLine(SampleBuffer& line, int length, RegisteredBufferList* regions) {
  line.init(length, true, true, regions);
}

}  // namespace

HvFUMFilter::HvFUMFilter(int id, HvSystemInfo* context, const NoteValueSplit* syncLists)
    : HvEffect(id, kParameterCount, context, syncLists),
      frequencyTable(getFrequencyCoefficientTable()),
      dampingTable(getDampingCoefficientTable()),
      inputGainCurve(kInputGainCurve),
      formantFrequencies1{320.0f, 500.0f, 700.0f, 1000.0f, 1500.0f, 1650.0f, 1800.0f, 2300.0f, 3200.0f},
      formantFrequencies2{800.0f, 1150.0f, 1400.0f} {
  setName("filter");
  const std::array<float, 9>& f1 = formantFrequencies1;
  const std::array<float, 3>& f2 = formantFrequencies2;
  // Entry 9 repeats entry 8 in both tables.
  formantTableA = {&f1[0], &f1[1], &f1[2], &f1[3], &f1[4], &f1[5], &f1[6], &f1[7], &f1[8], &f1[8]};
  formantTableB = {&f2[0], &f1[3], &f2[1], &f2[2], &f1[1], &f1[0], &f1[2], &f1[1], &f1[0], &f1[0]};
  comb.length = kCombConstructedLength;
  dualCombA.length = kDualCombConstructedLength;
  dualCombB.length = kDualCombConstructedLength;
  buildLine(comb.bufferLeft, kCombConstructedLength, memoryRegions);
  buildLine(comb.bufferRight, kCombConstructedLength, memoryRegions);
  buildLine(dualCombA.bufferLeft, kDualCombConstructedLength, memoryRegions);
  buildLine(dualCombA.bufferRight, kDualCombConstructedLength, memoryRegions);
  buildLine(dualCombB.bufferLeft, kDualCombConstructedLength, memoryRegions);
  buildLine(dualCombB.bufferRight, kDualCombConstructedLength, memoryRegions);
  // The rate's own members, without the recompute pass: a new filter
  // starts with every coefficient that follows the cutoff at 0.
  applySampleRate();
  for (int i = 0; i < kParameterCount; ++i) {
    setParameterName(i, kParameterNames[i]);
    setStoredValueAndApply(i, kDefaults[i]);
  }
}

// The lines go with their members, in reverse order: dual comb B's right
// line first, the single comb's left line last, each leaving the region list.
HvFUMFilter::~HvFUMFilter() = default;

void HvFUMFilter::reset() {}

bool HvFUMFilter::getPropertyFlag() { return true; }

void HvFUMFilter::setMix(float mix) { mixTarget = nanAsZero(mix); }

void HvFUMFilter::getParameterDisplay(int, float, char*, std::size_t) {}

SectionStage& HvFUMFilter::sectionStage(int number) {
  switch (number) {
    case 1:
      return singleType0;
    case 2:
      return singleType1.a;
    case 3:
      return singleType2;
    case 4:
      return singleType3.a;
    case 5:
      return singleType4;
    case 6:
      return singleType5.a;
    case 7:
      return singleType7.a;
    case 8:
      return singleType8.a;
    case 9:
      return singleType9.a;
    case 10:
      return dualType0.a;
    case 11:
      return dualType1.a;
    case 12:
      return dualType2.a;
    case 13:
      return dualType3.a;
    case 14:
      return dualType4.a;
    case 15:
      return dualType5.a;
    case 16:
      return dualType7.a;
    case 17:
      return dualType8.a;
    default:
      break;
  }
  return dualType9.a;
}

SecondStage& HvFUMFilter::secondStage(int number) {
  switch (number) {
    case 1:
      return singleType1.b;
    case 2:
      return singleType3.b;
    case 3:
      return singleType5.b;
    case 4:
      return dualType1.b;
    case 5:
      return dualType3.b;
    default:
      break;
  }
  return dualType5.b;
}
