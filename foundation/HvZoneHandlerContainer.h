#pragma once
// A lane's loop bars: 1 to 63 zone handlers, one per pattern. The zone
// interface and the step-edit operations act on the handler at `editIndex`,
// so the zone view and the lane commands need not know there are several;
// the audio side reads the key tables of the handler at `currentIndex`
// (`currentHandler`). The container writes all its handlers into one record,
// keeps its clones for copy and paste in the zone store of the copy buffer
// (keyed by copy key, -1 included) and has its own zone clipboard.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "foundation/HvChunk.h"
#include "foundation/HvChunkableClass.h"
#include "foundation/HvCopyHelper.h"
#include "foundation/HvFloatZoneHandler.h"
#include "foundation/HvInitInterface.h"
#include "foundation/HvZoneHandlerInterface.h"
#include "foundation/ZoneContainerList.h"

/**
 * The container, over a handler class derived from `HvZoneHandler` (this
 * product uses `HvFloatZoneHandler`). Handler indices are stored as set and
 * clamped to 0..handlerCount-1 where used. Built, edited, read and written on
 * the user-interface side; the engine sets the two indices and reads
 * `currentHandler` on the audio thread. Changes of the handler count (a record
 * of another count, `setHandlerCount`) replace every handler: callers fence them
 * with the engine hand-shake.
 */
template <typename Handler>
class HvZoneHandlerContainer : public HvChunkableClass, public HvZoneHandlerInterface, public HvInitInterface {
 public:
  static constexpr int32_t kRecordTag = 512795;  // 0x0007D31B
  static constexpr int32_t kRecordVersion = 1;
  static constexpr int kMinHandlers = 1;
  static constexpr int kMaxHandlers = 63;
  static constexpr int kDefaultRandomZoneLimit = 128;

  /**
   * `handlerCount` handlers (1..63; any other count builds none and stores 0)
   * with `system`, id -1 and `unregistered`; joins the container list and,
   * unless `unregistered` or without a system, the system's lane list with `id`.
   */
  HvZoneHandlerContainer(HvSystemInfo* system, int id, int handlerCount, bool unregistered);
  /** Leaves the container list (and the clipboard), deletes the handlers, leaves the lane list. */
  ~HvZoneHandlerContainer() override;

  // --- Chunkable ----------------------------------------------------------------------

  /**
   * Reads a container record: tag, version (neither tested), count, edit index
   * (dropped), then `count` handler records. Every handler record is checked
   * before anything changes: a record that does not fit, a count outside 1..63
   * or a bad handler record answers 3 with the container and the cursor as they
   * were. With `skip` the whole record is read past and 1 answered. Otherwise a
   * count other than `handlerCount` rebuilds the handlers with that count,
   * unless the read shape is `keepBuilt`: then the container keeps its handlers, handler i
   * takes record i, records past the last handler are read past and handlers
   * past the last record are cleared. Each handler is cleared before it takes
   * its record. 1, or 3 when a handler refused its zones (it was busy).
   */
  int readChunk(HvChunk* chunk, bool skip) override;
  /** Appends tag 512795, version 1, the handler count, the edit index and every handler's record. */
  void writeChunk(HvChunk* chunk) override;
  /** `clearGroup(id)` of the handler at the edit index. */
  virtual void clearGroup(int groupId);
  /** The handler the audio side plays from (at the clamped current index); null without handlers. Any thread. */
  virtual Handler* currentHandler() const { return handlerAtIndex(currentIndex.load(std::memory_order_relaxed)); }
  /** Handler `i` (clamped to 0..handlerCount-1); null without handlers. */
  virtual Handler* handlerAt(int i) const { return handlerAtIndex(i); }

  // --- Zone interface: the handler at the edit index ----------------------------------------

  bool addZone(HvZone* zone) override { return forward(&HvZoneHandlerInterface::addZone, false, zone); }
  void removeZone(HvZone* zone) override { forward(&HvZoneHandlerInterface::removeZone, zone); }
  void clearZones(bool deferAll) override { forward(&HvZoneHandlerInterface::clearZones, deferAll); }
  void deleteZone(HvZone* zone) override { forward(&HvZoneHandlerInterface::deleteZone, zone); }
  /** The container's own record (`readChunk`). */
  int readZones(HvChunk* chunk, bool skip) override { return readChunk(chunk, skip); }
  /** The container's own record (`writeChunk`). */
  void writeZones(HvChunk* chunk) override { writeChunk(chunk); }
  HvZone* createZone(int type) override { return forward(&HvZoneHandlerInterface::createZone, nullptr, type); }
  const char* zoneName(int n) const override { return forward(&HvZoneHandlerInterface::zoneName, "empty", n); }
  HvZone* zoneAtKey(int key) const override { return forward(&HvZoneHandlerInterface::zoneAtKey, nullptr, key); }
  const std::vector<HvZone*>* zoneList() const override {
    return forward(&HvZoneHandlerInterface::zoneList, nullptr);
  }
  bool freeUpperBound(int key, int* upper) const override {
    return forward(&HvZoneHandlerInterface::freeUpperBound, false, key, upper);
  }
  bool processPendingRemovals() override { return forward(&HvZoneHandlerInterface::processPendingRemovals, false); }
  bool mayChange() override { return forward(&HvZoneHandlerInterface::mayChange, false); }
  bool getBusy() const override { return forward(&HvZoneHandlerInterface::getBusy, false); }
  int zoneCount() const override { return forward(&HvZoneHandlerInterface::zoneCount, 0); }
  void setBusy(bool value) override { forward(&HvZoneHandlerInterface::setBusy, value); }
  void spareIntHook(int value) override { forward(&HvZoneHandlerInterface::spareIntHook, value); }
  /** True when `n` is the container's `selectedZone`. */
  bool isSelected(int n) const override { return n == selectedZone; }
  HvZone* zoneAt(int n) const override { return forward(&HvZoneHandlerInterface::zoneAt, nullptr, n); }
  int indexOfZone(HvZone* zone) const override { return forward(&HvZoneHandlerInterface::indexOfZone, 0, zone); }
  int zoneNumberForKey(int key) const override {
    return forward(&HvZoneHandlerInterface::zoneNumberForKey, -1, key);
  }
  /** The edit index (the zone view redraws when it changes). */
  int spareQuery() const override { return editIndex.load(); }
  /** Makes this container the container clipboard. */
  void copyZones() override { setZoneContainerClipboard(this); }
  /** Changes nothing (the clipboard is read through `zoneContainerClipboard`). */
  void pasteZones() override {}
  /** Nothing on the container itself (`randomize` lays out the edited handler). */
  void randomizeZones(int) override {}
  /** Number of keys `randomize` covers (128 at construction). */
  void setRandomZoneLimit(int limit) override { randomZoneLimit = limit; }

  // --- Step edit ------------------------------------------------------------------------------

  /** While reset is enabled, clears every handler; then sets `zonesChanged`. */
  void initAll() override;
  /** While reset is enabled, clears the handler at the edit index and sets `zonesChanged`. */
  void init() override;
  /** Remembers the edit index and stores a clone of the whole container (range from..to) under the copy key. */
  void copy(int from, int to) override;
  /** The edited handler takes the zones of the stored clone's handler at its copy index; nothing without a clone. */
  void paste(int from, int to) override;
  /** The handler at the edit index lays out random zones over `randomZoneLimit` keys. */
  void randomize() override;
  /** An unregistered container of the same system, id and count holding copies of every handler's zones, keys and copy index. */
  HvInitInterface* clone() override;

  // --- Shape ----------------------------------------------------------------------------------

  /** Deletes the handlers, then builds `handlerCount` new ones (none for a count outside 1..63). */
  void buildHandlers(bool unregisteredHandlers);
  /** Deletes every handler. */
  void deleteHandlers();
  /** Replaces every handler by `count` new ones when it differs (1..63; other counts are refused: false). */
  bool setHandlerCount(int count);

  int getHandlerCount() const { return handlerCount.load(); }
  int getEditIndex() const { return editIndex.load(); }
  /** The handler the zone interface edits (stored as given, clamped where used). Any thread. */
  void setEditIndex(int index) { editIndex.store(index); }
  int getCurrentIndex() const { return currentIndex.load(); }
  /** The handler `currentHandler` answers (stored as given, clamped where used). Any thread. */
  void setCurrentIndex(int index) { currentIndex.store(index); }
  int getLocalCopyIndex() const { return localCopyIndex; }
  int getRandomZoneLimit() const { return randomZoneLimit; }
  void setSelectedZone(int index) { selectedZone = index; }
  bool isResetEnabled() const { return resetEnabled; }
  /** While clear, `initAll` and `init` leave the zones alone. */
  void setResetEnabled(bool enabled) { resetEnabled = enabled; }

 private:
  Handler* handlerAtIndex(int index) const;
  Handler* editHandler() const { return handlerAtIndex(editIndex.load()); }

  template <typename Result, typename Base, typename... Args>
  Result forward(Result (Base::*operation)(Args...) const, std::type_identity_t<Result> none,
                 std::type_identity_t<Args>... args) const {
    const Handler* handler = editHandler();
    return handler != nullptr ? (handler->*operation)(args...) : none;
  }
  template <typename Result, typename Base, typename... Args>
  Result forward(Result (Base::*operation)(Args...), std::type_identity_t<Result> none,
                 std::type_identity_t<Args>... args) {
    Handler* handler = editHandler();
    return handler != nullptr ? (handler->*operation)(args...) : none;
  }
  template <typename Base, typename... Args>
  void forward(void (Base::*operation)(Args...), std::type_identity_t<Args>... args) {
    if (Handler* handler = editHandler()) (handler->*operation)(args...);
  }

  std::atomic<int32_t> handlerCount{0};
  std::atomic<int32_t> editIndex{0};
  std::atomic<int32_t> currentIndex{0};
  std::array<std::unique_ptr<Handler>, kMaxHandlers + 1> handlers{};
  int32_t localCopyIndex = -1;
  int32_t selectedZone = 0;
  int32_t randomZoneLimit = kDefaultRandomZoneLimit;
  bool resetEnabled = true;
};

/** The loop-bar container of this product. */
using HvFloatZoneContainer = HvZoneHandlerContainer<HvFloatZoneHandler>;

// --- Definitions ----------------------------------------------------------------------------

template <typename Handler>
HvZoneHandlerContainer<Handler>::HvZoneHandlerContainer(HvSystemInfo* system, int id, int count, bool unregistered)
    : HvChunkableClass(kChunkIdDefault), HvZoneHandlerInterface(system), HvInitInterface(id, unregistered) {
  handlerCount.store(count >= kMinHandlers && count <= kMaxHandlers ? count : 0);
  buildHandlers(unregistered);
  joinZoneContainerList(this);
  registerWith(system);
}

template <typename Handler>
HvZoneHandlerContainer<Handler>::~HvZoneHandlerContainer() {
  leaveZoneContainerList(this);
  deleteHandlers();
}

template <typename Handler>
Handler* HvZoneHandlerContainer<Handler>::handlerAtIndex(int index) const {
  const int count = handlerCount.load(std::memory_order_relaxed);
  if (count < 1) return nullptr;
  return handlers[static_cast<size_t>(std::clamp(index, 0, count - 1))].get();
}

template <typename Handler>
void HvZoneHandlerContainer<Handler>::buildHandlers(bool unregisteredHandlers) {
  deleteHandlers();
  const int count = handlerCount.load();
  if (count < kMinHandlers || count > kMaxHandlers) return;
  for (int i = 0; i < count; ++i) {
    // Id -1: the global lane commands never select the handlers themselves.
    handlers[static_cast<size_t>(i)] = std::make_unique<Handler>(system, -1, unregisteredHandlers);
  }
}

template <typename Handler>
void HvZoneHandlerContainer<Handler>::deleteHandlers() {
  for (auto& handler : handlers) handler.reset();
}

template <typename Handler>
bool HvZoneHandlerContainer<Handler>::setHandlerCount(int count) {
  if (count < kMinHandlers || count > kMaxHandlers) return false;
  if (count != handlerCount.load()) {
    deleteHandlers();
    handlerCount.store(count);
    buildHandlers(unregistered);
  }
  return true;
}

template <typename Handler>
int HvZoneHandlerContainer<Handler>::readChunk(HvChunk* chunk, bool skip) {
  if (chunk == nullptr) return kReadRefused;
  const int32_t start = chunk->cursor();
  auto refuse = [chunk, start] {
    chunk->setCursor(start);
    return kReadRefused;
  };
  if (chunk->wordsLeft() < 4) return refuse();
  chunk->readInt();  // tag: files of every age carry it, none is refused for it
  chunk->readInt();  // version
  const int32_t count = chunk->readInt();
  chunk->readInt();  // the edit index is the engine's to set
  if (count < kMinHandlers || count > kMaxHandlers) return refuse();
  const int32_t firstRecord = chunk->cursor();
  for (int32_t i = 0; i < count; ++i) {
    if (Handler::checkRecord(*chunk, nullptr) != 1) return refuse();
  }
  if (skip) return 1;
  const int32_t end = chunk->cursor();

  if (readShape() == ReadShape::fromRecord && count != handlerCount.load()) {
    deleteHandlers();
    handlerCount.store(count);
    buildHandlers(unregistered);
  }
  // Second pass over the records just checked: nothing is stored aside, so
  // a record of the built shape is read without allocating.
  chunk->setCursor(firstRecord);
  bool taken = true;
  const int built = handlerCount.load();
  for (int i = 0; i < built; ++i) {
    Handler* handler = handlers[static_cast<size_t>(i)].get();
    if (handler == nullptr) {
      if (i < count) Handler::checkRecord(*chunk, nullptr);  // read past its record
      continue;
    }
    if (i < count && handler->holdsRecord(*chunk)) {
      Handler::checkRecord(*chunk, nullptr);  // it has these zones already: read past them
      continue;
    }
    handler->beginEdits();  // the handler's tables are rebuilt once, after its zones are in
    handler->clearZones(false);
    if (i < count && !handler->takeRecord(*chunk)) taken = false;
    handler->endEdits();
  }
  chunk->setCursor(end);
  return taken ? 1 : kReadRefused;
}

template <typename Handler>
void HvZoneHandlerContainer<Handler>::writeChunk(HvChunk* chunk) {
  if (chunk == nullptr) return;
  const int count = handlerCount.load();
  chunk->writeInt(kRecordTag);
  chunk->writeInt(kRecordVersion);
  chunk->writeInt(count);
  chunk->writeInt(editIndex.load());
  for (int i = 0; i < count; ++i) {
    if (Handler* handler = handlers[static_cast<size_t>(i)].get()) handler->writeChunk(chunk);
  }
}

template <typename Handler>
void HvZoneHandlerContainer<Handler>::clearGroup(int groupId) {
  if (Handler* handler = editHandler()) handler->clearGroup(groupId);
}

template <typename Handler>
void HvZoneHandlerContainer<Handler>::initAll() {
  if (resetEnabled) {
    const int count = handlerCount.load();
    for (int i = 0; i < count; ++i) {
      if (Handler* handler = handlers[static_cast<size_t>(i)].get()) handler->clearZones(false);
    }
  }
  zonesChanged.store(true);
}

template <typename Handler>
void HvZoneHandlerContainer<Handler>::init() {
  if (!resetEnabled) return;
  if (Handler* handler = editHandler()) handler->clearZones(false);
  zonesChanged.store(true);
}

template <typename Handler>
void HvZoneHandlerContainer<Handler>::copy(int from, int to) {
  // The copy key is not tested: containers without one share the store's -1 entry.
  localCopyIndex = editIndex.load();
  zoneStore().storeClone(this, from, to);
}

template <typename Handler>
void HvZoneHandlerContainer<Handler>::paste(int, int) {
  HvCopyHelper& store = zoneStore();
  auto hold = store.hold();
  const auto* stored = dynamic_cast<const HvZoneHandlerContainer*>(store.find(copyKey));
  if (stored == nullptr) return;
  const Handler* source = stored->handlerAtIndex(stored->localCopyIndex);
  Handler* target = editHandler();
  if (source != nullptr && target != nullptr) target->copyZonesFrom(source);
}

template <typename Handler>
void HvZoneHandlerContainer<Handler>::randomize() {
  if (Handler* handler = editHandler()) handler->randomizeZones(randomZoneLimit);
}

template <typename Handler>
HvInitInterface* HvZoneHandlerContainer<Handler>::clone() {
  auto* copy = new HvZoneHandlerContainer(system, id, handlerCount.load(), true);
  const int count = copy->handlerCount.load();
  for (int i = 0; i < count; ++i) {
    copy->handlers[static_cast<size_t>(i)]->copyZonesFrom(handlers[static_cast<size_t>(i)].get());
  }
  copy->takeKeysFrom(*this);
  copy->localCopyIndex = localCopyIndex;
  return copy;
}

extern template class HvZoneHandlerContainer<HvFloatZoneHandler>;
