// Preset files through the plug-in's preset reading, loaded as either bank.
// A refused file leaves the instance's state byte for byte as it was; an
// accepted one, written as that bank's preset and loaded into a second
// instance, gives the same bank image.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/HvChunk.h"
#include "plugin/ChunkFiles.h"
#include "plugin/HvUniClient.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

using fuzz_support::Bytes;
using fuzz_support::require;

bool loadPresetFile(HvUniClient& plugin, const std::string& path, int bank) {
  HvChunk chunk;
  if (readChunkFile(path.c_str(), chunk) != ChunkFileRead::kLoaded) return false;
  return plugin.readStateChunk(&chunk, bank, false, false, false, false);
}

// An instance that is put back into the start state before each use.
struct Instance {
  std::unique_ptr<HvUniClient> plugin = fuzz_support::makeRestoringPlugin();
  bool changed = true;  ///< it may hold something other than the start state

  HvUniClient& atStart(const Bytes& start) {
    if (changed) {
      require(plugin->setChunk(const_cast<uint8_t*>(start.data()), static_cast<VstInt32>(start.size())) == 1,
              "the start state is accepted again");
      require(fuzz_support::sessionState(*plugin) == start, "the start state restores to itself");
      changed = false;
    }
    return *plugin;
  }
};

struct Instances {
  Instance target;
  Instance second;
  const std::string inputFile = fuzz_support::scratchFile("input.hve");
  const std::string savedFile = fuzz_support::scratchFile("saved.hve");
  Bytes start;  ///< the session state both hold before each load

  Instances() {
    // Both edited alike: a preset keeps the per-user values an instance has.
    fuzz_support::editEveryKindOfState(*target.plugin);
    fuzz_support::editEveryKindOfState(*second.plugin);
    start = fuzz_support::sessionState(*target.plugin);
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::startIsolated();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static Instances* instances = new Instances;
  require(fuzz_support::writeBytes(instances->inputFile, data, size), "the input is written to its file");
  for (int bank : {0, 1}) {
    HvUniClient& target = instances->target.atStart(instances->start);
    const bool loaded = loadPresetFile(target, instances->inputFile, bank);
    require(target.processRequest.load() == 0, "the engine is released after a load");
    if (!loaded) {
      require(fuzz_support::sessionState(target) == instances->start, "a refused preset changes nothing");
      continue;
    }
    instances->target.changed = true;
    const Bytes image = fuzz_support::stateImage(target, bank);
    require(fuzz_support::writeBytes(instances->savedFile, image), "the bank image is written");
    HvUniClient& second = instances->second.atStart(instances->start);
    instances->second.changed = true;
    require(loadPresetFile(second, instances->savedFile, bank), "an accepted preset, written again, loads");
    require(fuzz_support::stateImage(second, bank) == image, "it gives the same bank image in a second instance");
  }
  return 0;
}
