#include "foundation/NoteValueList.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/NoteValueTables.h"
#include "foundation/TextFunctions.h"

namespace {

// Truncates a sample count towards zero inside 0..limit (NaN and negative give 0).
template <typename Result>
Result truncatedSamples(double samples, Result limit) {
  if (!(samples > 0.0)) return 0;
  if (samples >= static_cast<double>(limit)) return limit;
  return static_cast<Result>(samples);
}

}  // namespace

NoteValueList::NoteValueList(int count)
    : entries_(static_cast<std::size_t>(std::max(count, 0))),
      count_(std::max(count, 0)),
      countFloat_(static_cast<float>(count_)),
      inverseCount_(count_ > 0 ? 1.0f / static_cast<float>(count_) : 0.0f) {}

void NoteValueList::setEntry(int i, double wholeNotes, const char* name) {
  if (i < 0 || i >= count_) return;
  NoteValueEntry& entry = entries_[static_cast<std::size_t>(i)];
  entry.length = wholeNotes * 4.0;
  copyBounded(entry.name, name, static_cast<int>(sizeof entry.name) - 1);
}

const NoteValueEntry* NoteValueList::entryAt(int i) const {
  if (count_ == 0) return nullptr;
  return &entries_[static_cast<std::size_t>(std::clamp(i, 0, count_ - 1))];
}

const char* NoteValueList::nameAt(int i) const {
  const NoteValueEntry* entry = entryAt(i);
  return entry != nullptr ? entry->name : "";
}

float NoteValueList::wholeNotesAt(int i) const {
  const NoteValueEntry* entry = entryAt(i);
  return entry != nullptr ? static_cast<float>(entry->length * 0.25) : 0.0f;
}

int NoteValueList::samplesAt(float samplesPerQuarter, int i) const {
  const NoteValueEntry* entry = entryAt(i);
  return entry != nullptr ? truncatedSamples<int>(samplesPerQuarter * entry->length, INT_MAX) : 0;
}

int NoteValueList::indexForValue(float v) const {
  const float nearest = (countFloat_ - 1.0f) * v + 0.5f;
  if (!(nearest > 0.0f) || count_ == 0) return 0;  // NaN too
  if (nearest >= countFloat_) return count_ - 1;
  return std::min(static_cast<int>(nearest), count_ - 1);
}

unsigned int NoteValueList::samplesForValue(float samplesPerQuarter, float v) const {
  const NoteValueEntry* entry = entryAt(indexForValue(v));
  return entry != nullptr ? truncatedSamples<unsigned int>(samplesPerQuarter * entry->length, UINT_MAX) : 0u;
}

const char* NoteValueList::nameForValue(float v) const { return nameAt(indexForValue(v)); }

NoteValueSplit::NoteValueSplit(const NoteValueList* sourceList) : source(sourceList) {
  std::vector<int> straightIndices, tripletIndices, dottedIndices;
  const int count = source != nullptr ? source->count() : 0;
  for (int i = 0; i < count; ++i) {
    // Entries are master values × 4, so their quarter of a length is the master value exactly.
    switch (masterKindOf(findMasterIndex(source->entries()[i].length * 0.25))) {
      case NoteValueKind::straight:
        straightIndices.push_back(i);
        tripletIndices.push_back(i);
        dottedIndices.push_back(i);
        break;
      case NoteValueKind::triplet:
        tripletIndices.push_back(i);
        break;
      case NoteValueKind::dotted:
        dottedIndices.push_back(i);
        break;
      case NoteValueKind::none:
        break;
    }
  }
  auto derived = [this](const std::vector<int>& indices) {
    auto list = std::make_unique<NoteValueList>(static_cast<int>(indices.size()));
    for (std::size_t k = 0; k < indices.size(); ++k) {
      const NoteValueEntry& entry = source->entries()[indices[k]];
      list->setEntry(static_cast<int>(k), entry.length * 0.25, entry.name);
    }
    return list;
  };
  straight = derived(straightIndices);
  withTriplets = derived(tripletIndices);
  withDotted = derived(dottedIndices);
}

const NoteValueList* NoteValueSplit::list(int mode) const {
  switch (std::clamp(mode, 0, 3)) {
    case kSyncStraight:
      return straight.get();
    case kSyncWithTriplets:
      return withTriplets.get();
    case kSyncWithDotted:
      return withDotted.get();
    default:
      return source;
  }
}
