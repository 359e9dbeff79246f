// The host's session state through setChunk of a real plug-in. A refused
// state leaves the instance's own state byte for byte as it was; an accepted
// one leaves a state that, handed to a second instance, is accepted and
// written back byte for byte.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "plugin/HvUniClient.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

using fuzz_support::Bytes;
using fuzz_support::require;

struct Instances {
  fuzz_support::RestorablePlugin target;
  fuzz_support::RestorablePlugin second;
  Bytes start;  ///< the target's state before every input

  Instances() {
    fuzz_support::editEveryKindOfState(*target);
    start = fuzz_support::sessionState(*target);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static Instances* instances = new Instances;
  HvUniClient& target = instances->target.atStart(instances->start);

  // The host's bytes as they come: nothing past `size` is readable.
  const VstInt32 answer = target.setChunk(const_cast<uint8_t*>(data), static_cast<VstInt32>(size));
  require(target.processRequest.load() == 0, "the engine is released after a read");
  if (answer == 0) {
    require(fuzz_support::writesSessionState(target, instances->start), "a refused state changes nothing");
    return 0;
  }
  const Bytes after = fuzz_support::sessionState(target);
  // A state that wrote the start again needs no restore before the next input.
  if (after != instances->start) instances->target.markChanged();
  HvUniClient& second = *instances->second;
  require(fuzz_support::readSession(second, after), "an accepted state, written again, is accepted");
  require(fuzz_support::writesSessionState(second, after), "it writes the same bytes in a second instance");
  return 0;
}
