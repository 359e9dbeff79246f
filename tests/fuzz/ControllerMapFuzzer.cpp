// Controller-map files through loadCcMap of a real plug-in: the file reader,
// the map parser and the swap of the 128 lists. A refused file leaves the
// map byte for byte as it was; an accepted one, saved and loaded into a
// second instance, gives the same map.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "plugin/HvUniClient.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

using fuzz_support::Bytes;
using fuzz_support::require;

struct Instances {
  std::unique_ptr<HvUniClient> target = fuzz_support::makeRestoringPlugin();
  std::unique_ptr<HvUniClient> second = fuzz_support::makeRestoringPlugin();
  const std::string startFile = fuzz_support::scratchFile("start.hvm");
  const std::string inputFile = fuzz_support::scratchFile("input.hvm");
  const std::string savedFile = fuzz_support::scratchFile("saved.hvm");
  Bytes start;           ///< the target's map before every input
  bool changed = false;  ///< the last input was accepted: load `startFile` first

  Instances() {
    fuzz_support::editEveryKindOfState(*target);
    require(target->saveCcMap(startFile.c_str()), "the start map is saved");
    start = fuzz_support::controllerMapImage(*target);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static Instances* instances = new Instances;
  HvUniClient& target = *instances->target;
  if (instances->changed) {
    require(target.loadCcMap(instances->startFile.c_str()), "the start map loads again");
    require(fuzz_support::controllerMapImage(target) == instances->start, "the start map loads as it was");
    instances->changed = false;
  }

  require(fuzz_support::writeBytes(instances->inputFile, data, size), "the input is written to its file");
  const bool loaded = target.loadCcMap(instances->inputFile.c_str());
  require(target.processRequest.load() == 0, "the engine is released after a load");
  const Bytes after = fuzz_support::controllerMapImage(target);
  if (!loaded) {
    require(after == instances->start, "a refused map changes nothing");
    return 0;
  }
  instances->changed = true;
  HvUniClient& second = *instances->second;
  require(target.saveCcMap(instances->savedFile.c_str()), "an accepted map is saved");
  require(second.loadCcMap(instances->savedFile.c_str()), "the saved map loads");
  require(fuzz_support::controllerMapImage(second) == after, "it gives the same map in a second instance");
  return 0;
}
