#include <atomic>
#include <cstdint>

#include "foundation/HvChunk.h"
#include "foundation/HvChunkableClass.h"
#include "plugin/model/ControlDescriptor.h"
#include "plugin/state/StateChunk.h"

namespace {

using F = StateChunkFormat;

// Tags and subs are 16-bit in the binding lists; the words carry them sign-extended.
void writeBinding(HvChunk& chunk, const StateChunkModel& model, int list, int i) {
  int tag = 0;
  int sub = 0;
  model.binding(list, i, tag, sub);
  chunk.writeInt(static_cast<int16_t>(tag));
  chunk.writeInt(static_cast<int16_t>(sub));
}

void writeRecords(HvChunk& chunk, int bank, const StateChunkModel& model) {
  for (ControlDescriptor* descriptor : model.stateList(bank)) {
    chunk.writeInt(descriptor->stateId);
    if (descriptor->linkedObject != nullptr) {
      // The length word is filled in once the object has written its words:
      // one writing of the object per pass instead of a counting one before it.
      const int32_t lengthAt = chunk.cursor();
      chunk.writeInt(0);
      descriptor->linkedObject->writeChunk(&chunk);
      chunk.patchInt(lengthAt, chunk.cursor() - lengthAt - 1);
    } else {
      chunk.writeInt(1);
      chunk.writeFloat(descriptor->valuePointer != nullptr ? descriptor->valuePointer->load(std::memory_order_relaxed)
                                                           : 0.0f);
    }
  }
  chunk.writeInt(F::kEndOfRecords);
}

void writeControllerBindings(HvChunk& chunk, const StateChunkModel& model) {
  for (int controller = 0; controller < StateChunkModel::kAftertouch; ++controller) {
    const int count = model.bindingCount(controller);
    if (count <= 0) continue;
    chunk.writeInt(controller);
    for (int i = 0; i < count; ++i) writeBinding(chunk, model, controller, i);
    chunk.writeInt(F::kEndOfController);
  }
  chunk.writeInt(F::kEndOfControllers);
}

void writeState(HvChunk& chunk, int bank, const StateChunkModel& model) {
  chunk.writeHeader();
  chunk.writeInt(chunk.cursor());
  chunk.writeInt(F::kFormat);
  chunk.writeInt(F::kVersion);
  chunk.writeInt(F::kDataId);
  writeRecords(chunk, bank, model);

  if (bank == 0) {
    writeControllerBindings(chunk, model);
    chunk.writeInt(F::kNameCount);
    for (int name = 0; name < F::kNameCount; ++name) chunk.writeString(model.presetName(name).c_str());
  } else {
    chunk.writeString(model.presetName(bank).c_str());
  }

  chunk.writeInt(F::kTailVersion);
  if (bank == 0) {
    chunk.writeInt(model.programNumber());
    chunk.writeInt(model.presetFolder());
    const int count = model.bindingCount(StateChunkModel::kAftertouch);
    chunk.writeInt(count < 0 ? 0 : count);
    for (int i = 0; i < count; ++i) writeBinding(chunk, model, StateChunkModel::kAftertouch, i);
    chunk.writeInt(F::kEndOfAftertouch);
  }

  chunk.writeInt(F::kPatternRows);
  chunk.writeInt(F::kPatternColumns);
  for (int pattern = 0; pattern < F::kPatternRows; ++pattern) {
    for (int position = 0; position < F::kPatternColumns; ++position) {
      chunk.writeFloat(model.patternValue(pattern, position));
    }
  }
  chunk.writeString("Host");
}

}  // namespace

bool writeStateChunk(HvChunk& chunk, int bank, const StateChunkModel& model) {
  chunk.tempo = model.tempo();
  chunk.sampleRate = model.sampleRate();
  return chunk.writeInTwoPasses([&](HvChunk& c) { writeState(c, bank, model); });
}
