#include "platform/win/ComBase.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "platform/win/OleDragDrop.h"
#include "platform/win/ShellItems.h"
#include "platform/win/ShellRecord.h"

namespace win {
namespace {

// The stand-in's own ids: one number per interface in the first field.
constexpr IID standInId(std::uint32_t number) {
  return IID{number, 0x5065, 0x6C6B, {0x6F, 0x72, 0x53, 0x74, 0x61, 0x6E, 0x64, 0x49}};
}

std::mutex taskMemoryLock;
std::unordered_set<void*>& taskMemoryBlocks() {
  static std::unordered_set<void*> blocks;
  return blocks;
}

}  // namespace

const IID IID_IUnknown = standInId(1);
const IID IID_IDropSource = standInId(2);
const IID IID_IDataObject = standInId(3);
const IID IID_IShellFolder = standInId(4);

bool operator==(const GUID& a, const GUID& b) {
  return a.data1 == b.data1 && a.data2 == b.data2 && a.data3 == b.data3 &&
         std::memcmp(a.data4, b.data4, sizeof a.data4) == 0;
}

void* CoTaskMemAlloc(std::size_t bytes) {
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (block != nullptr) {
    std::lock_guard<std::mutex> hold(taskMemoryLock);
    taskMemoryBlocks().insert(block);
  }
  return block;
}

void CoTaskMemFree(void* block) {
  long result = 0;
  if (block != nullptr) {
    std::lock_guard<std::mutex> hold(taskMemoryLock);
    // A block the allocator never gave out is refused, not freed: on the
    // desktop it would corrupt the heap.
    if (taskMemoryBlocks().erase(block) == 1) {
      std::free(block);
    } else {
      result = -1;
    }
  }
  recordOleShellCall({OleShellCallKind::coTaskMemFree, {}, result, block});
}

int liveTaskMemoryBlocks() {
  std::lock_guard<std::mutex> hold(taskMemoryLock);
  return static_cast<int>(taskMemoryBlocks().size());
}

}  // namespace win
