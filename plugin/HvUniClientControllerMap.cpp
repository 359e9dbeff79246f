// The controller map of the plug-in: the 128 controller lists saved to and
// loaded from an "hvm" file. A loaded map replaces the lists only when the
// whole file has been read, and only while the engine block is held off.

#include "plugin/state/ControllerMapFormat.h"

#include <memory>
#include <mutex>
#include <string>

#include "foundation/HvChunk.h"
#include "foundation/HvFileChooser.h"
#include "foundation/LibraryGlobals.h"
#include "foundation/MessageBox.h"
#include "plugin/HvUniClient.h"
#include "plugin/state/ChunkFiles.h"

namespace {

constexpr const char* kCcMapFileType = "Pelkor CC Map";
constexpr const char* kCcMapExtension = "hvm";
constexpr const char* kCcMapFolderSetting = "cc savepath";

// The map file `path` names, or (null) the one the user picks in the load or
// save dialog. A dialog's answer names a file unless it was cancelled or is
// the selector's "EMPTY"; a save answer also needs at least two characters.
bool mapFilePath(HvUniClient& plugin, const char* path, bool save, std::string& file) {
  if (path != nullptr) {
    file = path;
    return true;
  }
  HvFileChooser chooser = plugin.fileChooser();
  chooser.addFileType(kCcMapFileType, kCcMapExtension);
  const bool chosen =
      save ? chooser.saveFileDialog(&file, kCcMapFolderSetting) : chooser.openFileDialog(&file, kCcMapFolderSetting);
  return chosen && file != HvFileChooser::kNoSelection && (!save || file.size() >= 2);
}

}  // namespace

void HvUniClient::writeCcMap(HvChunk* chunk) const {
  if (chunk == nullptr) return;
  writeControllerMap(*chunk, snapshotControllerMap(controllerAssignments));
}

bool HvUniClient::applyCcMap(HvChunk* chunk) {
  if (chunk == nullptr) return false;
  ControllerMapImage image;
  if (parseControllerMap(*chunk, image) != ControllerMapParse::kWhole) return false;

  // The new lists are built here, so that nothing allocates while the engine is held off.
  auto fresh = std::make_unique<ControllerAssignmentLists>();
  for (int c = 0; c < kControllerCount; ++c) {
    const std::vector<MidiAssignment>& entries = image[static_cast<std::size_t>(c)];
    MidiAssignmentList& list = (*fresh)[static_cast<std::size_t>(c)];
    list.reserve(static_cast<int32_t>(entries.size()));
    for (const MidiAssignment& entry : entries) list.tryAppend(entry);
  }

  EngineWriterGuard guard = holdEngine(EngineWriterGuard::kUnbounded);
  if (!guard) return false;
  const ModelEditingScope editing(modelEditing);
  for (int c = 0; c < kControllerCount; ++c) {
    controllerAssignments[static_cast<std::size_t>(c)].swap((*fresh)[static_cast<std::size_t>(c)]);
  }
  return true;
}

bool HvUniClient::saveCcMap(const char* path) {
  std::string target;
  if (!mapFilePath(*this, path, true, target)) return false;

  ControllerMapImage image;
  {
    // No other writer edits the lists while they are copied; the engine may run on.
    const std::lock_guard<EngineWriterMutex> writers(engineWriters);
    image = snapshotControllerMap(controllerAssignments);
  }
  HvChunk chunk;  // tempo and sample rate stay at the header's defaults
  const bool written = chunk.writeInTwoPasses([&image](HvChunk& c) {
    c.writeHeader();
    writeControllerMap(c, image);
  });
  if (!written || !writeChunkFile(target.c_str(), chunk)) {
    showMessage("saving cc map to %s failed", target.c_str());
    return false;
  }
  return true;
}

bool HvUniClient::loadCcMap(const char* path) {
  std::string source;
  if (!mapFilePath(*this, path, false, source)) return false;

  HvChunk chunk;
  switch (readChunkFile(source.c_str(), chunk)) {
    case ChunkFileRead::kLoaded:
      return applyCcMap(&chunk);
    case ChunkFileRead::kNewerVersion:
      showMessage("midi map was written with a newer version of %s", getProductName().c_str());
      return false;
    case ChunkFileRead::kRefused:
      break;
  }
  return false;
}
