// The session chunk: the plug-in's whole state behind the library's 56-byte
// header, taken and given back through the plug-in's VST chunk calls (the
// state as one bank, index 0). Other chunks are the library's.

#include <algorithm>
#include <cstring>

#include "host/HvRTASWrapperProcess.h"
#include "platform/rtas/SessionChunkRecord.h"
#include "platform/vst/VstOpcodes.h"

namespace {

constexpr std::size_t kHeader = SessionChunkRecord::kHeaderBytes;

// The plug-in's state: its bytes and where they are (valid until the next call).
std::size_t askPlugInState(AEffect* effect, void** data) {
  *data = nullptr;
  const VstIntPtr bytes = effect->dispatcher(effect, effGetChunk, 0, 0, data, 0.0f);
  return bytes > 0 && *data != nullptr ? static_cast<std::size_t>(bytes) : 0;
}

}  // namespace

RtasResult HvRTASWrapperProcess::getChunkSize(FourCharCode chunkId, long* size) {
  if (chunkId != chunkId_ || effect_ == nullptr || size == nullptr) return CProcess::getChunkSize(chunkId, size);
  void* data = nullptr;
  *size = static_cast<long>(askPlugInState(effect_, &data) + kHeader);
  return kRtasNoError;
}

RtasResult HvRTASWrapperProcess::getChunk(FourCharCode chunkId, SessionChunkRecord* chunk) {
  if (chunkId != chunkId_ || effect_ == nullptr || chunk == nullptr) return CProcess::getChunk(chunkId, chunk);
  void* data = nullptr;
  const std::size_t bytes = askPlugInState(effect_, &data);
  chunk->setSizeWord(static_cast<std::uint32_t>(bytes));
  if (bytes == 0) return CProcess::getChunk(chunkId, chunk);
  // A state grown since the size query would overrun the record: nothing is
  // copied, and the host learns the save failed.
  if (bytes > chunk->dataCapacity()) {
    chunk->setSizeWord(0);
    return kRtasErrorChunkTooSmall;
  }
  std::memcpy(chunk->data(), data, bytes);
  chunk->setSizeWord(static_cast<std::uint32_t>(bytes + kHeader));
  return kRtasNoError;
}

RtasResult HvRTASWrapperProcess::setChunk(FourCharCode chunkId, SessionChunkRecord* chunk) {
  if (chunkId != chunkId_ || effect_ == nullptr || chunk == nullptr) return CProcess::setChunk(chunkId, chunk);
  // Never past the bytes the record holds, whatever its size word says.
  const std::size_t held = std::min<std::size_t>(chunk->sizeWord(), chunk->capacity());
  if (held <= kHeader) return kRtasNoError;
  const VstIntPtr restored =
      effect_->dispatcher(effect_, effSetChunk, 0, static_cast<VstIntPtr>(held - kHeader), chunk->data(), 0.0f);
  if (restored == 0) return kRtasErrorPlugInFault;
  showPlugInValuesOnControls();
  return kRtasNoError;
}
