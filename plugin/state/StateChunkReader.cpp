#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/HvChunk.h"
#include "foundation/HvChunkableClass.h"
#include "foundation/HvMouseAreaChunk.h"
#include "foundation/HvSampleDataInterface.h"
#include "foundation/LibraryGlobals.h"
#include "foundation/MessageBox.h"
#include "plugin/model/ControlDescriptor.h"
#include "plugin/model/ParameterCases.h"
#include "plugin/state/PresetNameCell.h"
#include "plugin/state/StateChunk.h"

namespace {

using F = StateChunkFormat;

enum class Refusal { none, header, format, notOurs, layout };

// A program change reads states on the audio thread, so strings are read
// without allocating: skipped, or copied into a buffer of the caller's.

/** Moves past one string item; false, as the chunk's own string read would fail, when its length word is negative or claims more than the words attached. */
bool skipString(HvChunk& chunk) {
  const int32_t length = chunk.readInt();
  if (chunk.hasOverrun() || length < 0 || (static_cast<int64_t>(length) + 3) / 4 > chunk.wordsLeft()) return false;
  chunk.skipWords((length + 3) / 4);
  return !chunk.hasOverrun();
}

/** Reads a string item the checking pass let through: its first `capacity` bytes (a multiple of 4) into `out`. */
std::string_view readStringInto(HvChunk& chunk, char* out, int32_t capacity) {
  const int32_t length = chunk.readInt();
  if (length <= 0) return {};
  const int32_t kept = length < capacity ? length : capacity;
  const int32_t keptWords = (kept + 3) / 4;
  chunk.readBytes(out, keptWords * 4);
  chunk.skipWords((length + 3) / 4 - keptWords);
  return {out, static_cast<std::size_t>(kept)};
}

/** The words of the chunk that belong to it: up to its header's total, never past the words attached. */
int32_t wordsLeft(const HvChunk& chunk) {
  const int32_t end = chunk.size < chunk.wordCount() ? chunk.size : chunk.wordCount();
  return chunk.cursor() < end ? end - chunk.cursor() : 0;
}

// ---- the checking pass ---------------------------------------------------------
// Walks the layout as the applying pass will, changing nothing. Every length
// and count is held against the words left before it is used, so that a
// corrupt word can neither run the walk off the end nor make it loop long.

struct Layout {
  int32_t version = 0;
};

bool checkRecords(HvChunk& chunk) {
  for (int32_t id = chunk.readInt(); id != F::kEndOfRecords; id = chunk.readInt()) {
    const int32_t n = chunk.readInt();
    if (chunk.hasOverrun() || n < 1 || n > wordsLeft(chunk)) return false;
    chunk.skipWords(n);
  }
  return !chunk.hasOverrun();
}

bool checkBindingEntries(HvChunk& chunk, int32_t version, int32_t count) {
  const int32_t wordsPerEntry = version >= 3 ? 2 : 1;
  if (count < 0 || count > wordsLeft(chunk) / wordsPerEntry) return false;
  chunk.skipWords(count * wordsPerEntry);
  return !chunk.hasOverrun();
}

bool checkControllerBindings(HvChunk& chunk, int32_t version) {
  for (int32_t controller = chunk.readInt(); controller != F::kEndOfControllers; controller = chunk.readInt()) {
    if (chunk.hasOverrun() || controller < 0 || controller >= StateChunkModel::kAftertouch) return false;
    for (int32_t tag = chunk.readInt(); tag != F::kEndOfController; tag = chunk.readInt()) {
      if (version >= 3) chunk.readInt();
      if (chunk.hasOverrun()) return false;
    }
  }
  return !chunk.hasOverrun();
}

bool checkNames(HvChunk& chunk, int bank) {
  const int32_t count = bank == 0 ? chunk.readInt() : 1;
  if (count < 0 || count > wordsLeft(chunk)) return false;
  for (int32_t i = 0; i < count; ++i) {
    if (!skipString(chunk)) return false;
  }
  return !chunk.hasOverrun();
}

bool checkTail(HvChunk& chunk, int bank, int32_t version) {
  const int32_t tail = chunk.readInt();
  if (bank == 0 && tail >= 10 && tail <= 16) chunk.skipWords(tail >= 11 ? 2 : 1);
  if (bank == 0 && tail >= 14) {
    if (!checkBindingEntries(chunk, version, chunk.readInt())) return false;
    chunk.readInt();  // the terminator
  }
  if (tail >= 15) {
    const int64_t rows = chunk.readInt();
    const int64_t columns = chunk.readInt();
    if (rows < 0 || columns < 0 || rows * columns > wordsLeft(chunk)) return false;
    chunk.skipWords(static_cast<int32_t>(rows * columns));
  }
  if (tail >= 16 && !skipString(chunk)) return false;
  return !chunk.hasOverrun();
}

Refusal checkLayout(HvChunk& chunk, int bank, Layout& layout) {
  if (!chunk.readHeader(true)) return Refusal::header;
  if (chunk.hasOverrun()) return Refusal::layout;
  chunk.readInt();  // the header length, not used
  const int32_t format = chunk.readInt();
  layout.version = chunk.readInt();
  if (chunk.hasOverrun()) return Refusal::layout;
  if (format != F::kFormat) return Refusal::format;
  if (layout.version < 1 || (layout.version >= 2 && chunk.readInt() != F::kDataId)) return Refusal::notOurs;
  if (!checkRecords(chunk)) return Refusal::layout;
  if (bank == 0 && !checkControllerBindings(chunk, layout.version)) return Refusal::layout;
  if (!checkNames(chunk, bank)) return Refusal::layout;
  if (!checkTail(chunk, bank, layout.version)) return Refusal::layout;
  // Words that the header's total does not cover belong to no chunk.
  return chunk.cursor() <= chunk.size ? Refusal::none : Refusal::layout;
}

void showRefusal(Refusal refusal) {
  const std::string product = getProductName();
  switch (refusal) {
    case Refusal::format:
      messageBoxOk("wrong plugin version");
      break;
    case Refusal::notOurs:
      showMessage("This is not a %s file", product.c_str());
      break;
    case Refusal::header:
    case Refusal::layout:
      showMessage("\t This is no valid %s format!", product.c_str());
      break;
    case Refusal::none:
      break;
  }
}

// ---- the applying pass ----------------------------------------------------------
// Runs over a chunk the checking pass accepted, so its reads stay inside it.

/**
 * The descriptor of record `id`, searched from `next` on and round: records
 * come in list order, so each is found at once (a plain search from the
 * start made a state's read quadratic in its records). `next` moves past it.
 */
const ControlDescriptor* findById(const std::vector<ControlDescriptor*>& list, int32_t id, std::size_t& next) {
  const std::size_t size = list.size();
  for (std::size_t k = 0; k < size; ++k) {
    const std::size_t i = (next + k) % size;
    if (list[i]->stateId == id) {
      next = i + 1;
      return list[i];
    }
  }
  return nullptr;
}

/** Reads an object's record from a view of exactly its `n` words, then moves `chunk` past them; answers the object's reader. */
int readObjectRecord(HvChunk& chunk, HvChunkableClass& object, int32_t n, bool skip) {
  int result = 0;
  if (chunk.words() != nullptr) {
    HvChunk view;
    view.attachExternal(chunk.words() + chunk.cursor(), n);
    result = object.readChunk(&view, skip);
  } else {
    // A chunk without a word buffer (read from a stream) gives no view; its
    // reader is placed back at the record's end all the same.
    const int32_t start = chunk.cursor();
    result = object.readChunk(&chunk, skip);
    chunk.setCursor(start);
  }
  chunk.skipWords(n);
  return result;
}

void applyRecords(HvChunk& chunk, int bank, const StateReadOptions& options, StateChunkModel& model) {
  const bool fullRestore = options.fullRestore;
  const std::vector<ControlDescriptor*>& list = model.stateList(bank);
  std::size_t next = 0;
  for (int32_t id = chunk.readInt(); id != F::kEndOfRecords; id = chunk.readInt()) {
    const ControlDescriptor* descriptor = findById(list, id, next);
    const int32_t n = chunk.readInt();
    const bool applies = descriptor != nullptr && (!descriptor->keptInRegistry || fullRestore);
    if (descriptor != nullptr && descriptor->linkedObject != nullptr) {
      HvChunkableClass& object = *descriptor->linkedObject;
      auto* sample =
          object.chunkId() == kChunkIdSampleData ? dynamic_cast<HvSampleDataInterface*>(&object) : nullptr;
      // A sample record loads its file as it reads: the audio thread's read
      // (a program change) does no I/O, so it reads past the record.
      const bool skip = !applies || (sample != nullptr && options.noWait);
      const int read = readObjectRecord(chunk, object, n, skip);
      if (sample != nullptr) {
        if (read == 0 && !options.noWait) model.searchSample(*sample, options.silent);
        if (descriptor->valuePointer != nullptr) {
          descriptor->valuePointer->store(static_cast<float>(sample->frameCount()));
        }
      }
      if (const auto* area = dynamic_cast<const HvMouseAreaChunk*>(&object)) {
        const std::atomic<float>* third = area->targets[2];
        model.setParameter(descriptor->tag, third != nullptr ? third->load(std::memory_order_relaxed) : 0.0f);
      }
    } else {
      const float value = chunk.readFloat();
      if (applies) model.setParameter(descriptor->tag, value);
      chunk.skipWords(n - 1);
    }
  }
}

/** Reads `count` entries (or, with `count` < 0, entries up to the -2 word) into `list`, when `take`. */
void applyBindingEntries(HvChunk& chunk, int32_t version, int list, int32_t count, bool take,
                         StateChunkModel& model) {
  for (int32_t i = 0; count < 0 || i < count; ++i) {
    const int32_t tag = chunk.readInt();
    if (count < 0 && tag == F::kEndOfController) return;
    const int32_t sub = version >= 3 ? chunk.readInt() : 0;
    if (take && tag >= 0 && tag < kParameterIndexCount) model.appendBinding(list, tag, sub);
  }
}

void applyControllerBindings(HvChunk& chunk, int32_t version, bool replace, StateChunkModel& model) {
  model.setModelEditing(true);
  if (replace) model.clearBindings(false);
  for (int32_t controller = chunk.readInt(); controller != F::kEndOfControllers; controller = chunk.readInt()) {
    applyBindingEntries(chunk, version, controller, -1, replace, model);
  }
  model.setModelEditing(false);
}

void applyNames(HvChunk& chunk, int bank, bool findPresetFiles, StateChunkModel& model) {
  char text[PresetNameCell::kCapacity];  // a longer name keeps its start, as the name does anyway
  const auto take = [&](int index) {
    model.setPresetName(index, readStringInto(chunk, text, sizeof text));
    if (findPresetFiles) model.locatePresetFile(index);
  };
  if (bank != 0) {
    take(bank);
    return;
  }
  const int32_t count = chunk.readInt();
  for (int32_t i = 0; i < count; ++i) {
    if (i < F::kNameCount) {
      take(i);
    } else {
      skipString(chunk);
    }
  }
}

void applyTail(HvChunk& chunk, int bank, int32_t version, bool fullRestore, bool replaceBindings,
               StateChunkModel& model) {
  const int32_t tail = chunk.readInt();
  if (bank == 0 && tail >= 10 && tail <= 16) {
    const int32_t program = chunk.readInt();
    const int32_t folder = tail >= 11 ? chunk.readInt() : model.presetFolder();
    if (fullRestore && tail >= 13) {
      model.setPresetFolder(folder);
      model.setProgramNumber(program);
    }
  }
  if (bank == 0 && tail >= 14) {
    model.setModelEditing(true);
    if (replaceBindings) model.clearBindings(true);
    applyBindingEntries(chunk, version, StateChunkModel::kAftertouch, chunk.readInt(), replaceBindings, model);
    chunk.readInt();  // the terminator
    model.setModelEditing(false);
  }
  if (tail >= 15) {
    if (bank == 0) {
      float defaults[F::kPatternColumns];
      for (int position = 0; position < F::kPatternColumns; ++position) defaults[position] = model.patternDefault(position);
      for (int pattern = 0; pattern < F::kPatternRows; ++pattern) {
        for (int position = 0; position < F::kPatternColumns; ++position) {
          model.setPatternValue(pattern, position, defaults[position]);
        }
      }
    }
    const int32_t rows = chunk.readInt();
    const int32_t columns = chunk.readInt();
    // Cell by cell: a table of 2^31 - 1 rows of no columns is no cells, not
    // 2^31 turns of an empty loop (the checking pass held the cells to the words left).
    const int64_t cells = static_cast<int64_t>(rows) * columns;
    for (int64_t cell = 0; cell < cells; ++cell) {
      const float value = chunk.readFloat();
      const int64_t row = cell / columns;
      const int64_t column = cell % columns;
      if (bank == 0 && row < F::kPatternRows && column < F::kPatternColumns) {
        model.setPatternValue(static_cast<int>(row), static_cast<int>(column), value);
      }
    }
    if (bank == 0) {
      // A session brings back the pattern it was saved at, with that row's values.
      const int pattern = fullRestore ? model.takeStatePattern() : model.currentPattern();
      for (int position = 0; position < F::kPatternColumns; ++position) {
        const int tag = model.patternTag(position);
        if (tag >= 0) model.setParameter(tag, model.patternValue(pattern, position));
      }
    }
  }
  if (tail >= 16) skipString(chunk);
}

}  // namespace

bool readStateChunk(HvChunk& chunk, int bank, const StateReadOptions& options, StateChunkModel& model) {
  Layout layout;
  const Refusal refusal = checkLayout(chunk, bank, layout);
  if (refusal != Refusal::none) {
    if (!options.silent) showRefusal(refusal);
    return false;
  }

  chunk.setCursor(HvChunk::headerWords() + (layout.version >= 2 ? 4 : 3));
  model.beginStateRead(options.noWait);
  for (const ControlDescriptor* descriptor : model.resetList()) {
    if (descriptor->resetBank == bank) model.setParameter(descriptor->tag, descriptor->defaultValue);
  }
  applyRecords(chunk, bank, options, model);
  // A full restore takes the chunk's bindings whatever the isolate setting says.
  const bool replaceBindings = options.fullRestore || !model.bindingsIsolated();
  if (bank == 0) applyControllerBindings(chunk, layout.version, replaceBindings, model);
  applyNames(chunk, bank, options.findPresetFiles, model);
  applyTail(chunk, bank, layout.version, options.fullRestore, replaceBindings, model);
  model.endStateRead(options.noWait, chunk.tempo);
  return true;
}
