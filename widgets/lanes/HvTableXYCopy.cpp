// Copy, paste and clone of a lane table with rows, through the two table
// stores of the copy buffer (copy key and lane key).

#include <algorithm>

#include "foundation/HvCopyHelper.h"
#include "foundation/PasteWalk.h"
#include "widgets/lanes/HvTableXY.h"

namespace {

/** Destination steps of `from..to` take the clone row's steps along the paste walk; answers the next source step. */
int pasteRow(HvTable& destination, const HvTable& source, const HvInitInterface& clone, int from, int to) {
  PasteWalk walk(from, to, destination.getCount(), clone, source.getCount());
  for (int i = walk.begin(); i < walk.end(); ++i) {
    destination.setRawValue(i, source.rawValue(walk.source()));
    walk.advance();
  }
  return walk.source();
}

/** Every step both rows have, as it stands. */
void copyRow(HvTable& destination, const HvTable& source) {
  const int steps = std::min(destination.getCount(), source.getCount());
  for (int i = 0; i < steps; ++i) destination.setRawValue(i, source.rawValue(i));
}

}  // namespace

void HvTableXY::copy(int from, int to) {
  localCopyRow = getCurrentRow();
  if (hasCopyKey()) tableCopyStore().storeClone(this, from, to);
}

HvTableXY* HvTableXY::copyLane(int from, int to) {
  localCopyRow = getCurrentRow();
  if (!hasLaneKey()) return nullptr;
  HvCopyHelper& store = tableLaneStore();
  const auto lock = store.hold();
  store.storeCloneByLaneKey(this, from, to);
  auto* stored = dynamic_cast<HvTableXY*>(store.findByLaneKey(laneKey));
  // The lane paste reads the very row that was current, not its paste block's first.
  if (stored != nullptr) stored->currentRow.store(currentRow.load());
  return stored;
}

void HvTableXY::pasteRememberedRow() {
  HvTable* destination = currentRowTable();
  const HvTable* source = getRow(localCopyRow);
  if (destination != nullptr && source != nullptr && source != destination) copyRow(*destination, *source);
}

void HvTableXY::paste(int from, int to) {
  if (!hasCopyKey()) {
    pasteRememberedRow();
    return;
  }
  HvCopyHelper& store = tableCopyStore();
  const auto lock = store.hold();  // the clone stays alive while it is read
  const auto* clone = dynamic_cast<const HvTableXY*>(store.find(copyKey));
  const int current = clampedCurrentRow();
  if (clone == nullptr || current < 0) return;
  const int block = blockSize();
  const int first = current / block * block;
  const int sourceFirst = clone->currentRow.load();
  for (int k = 0; k < block; ++k) {
    HvTable* destination = getRow(first + k);
    const HvTable* source = clone->getRow(sourceFirst + k);
    if (destination != nullptr && source != nullptr) pasteRow(*destination, *source, *clone, from, to);
  }
}

int HvTableXY::pasteLane(int from, int to) {
  if (!hasLaneKey()) {
    pasteRememberedRow();
    return -1;
  }
  HvCopyHelper& store = tableLaneStore();
  const auto lock = store.hold();
  const auto* clone = dynamic_cast<const HvTableXY*>(store.findByLaneKey(laneKey));
  HvTable* destination = currentRowTable();
  if (clone == nullptr || destination == nullptr) return -1;
  const HvTable* source = clone->getRow(clone->currentRow.load());
  if (source == nullptr) return -1;
  return pasteRow(*destination, *source, *clone, from, to);
}

HvInitInterface* HvTableXY::clone() {
  auto* copy = new HvTableXY(system, getCount(), id, true);
  copy->setRowCount(getRowCount());
  for (int r = 0; r < getRowCount() && r < copy->getRowCount(); ++r) copyRow(*copy->getRow(r), *getRow(r));
  const int block = blockSize();
  copy->currentRow.store(std::max(clampedCurrentRow(), 0) / block * block);
  copy->takeKeysFrom(*this);
  return copy;
}
