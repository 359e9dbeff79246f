// The state chunk's sample-file records through the state reader and the
// sample search: a record loads the file it names, or the search looks for
// it in the content folder's factory samples and asks the user (who
// cancels). A refused state leaves the model's state byte for byte as it
// was; an accepted one, written again and read into a second model, writes
// the same bytes.

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/support/SampleStateModel.h"

namespace {

using fuzz_support::Bytes;
using fuzz_support::require;
using fuzz_support::SampleStateModel;

struct Models {
  SampleStateModel target;
  SampleStateModel second;
  Bytes start;

  Models() {
    SampleStateModel::prepareFiles();
    require(target.sample(0).loadFromFile(SampleStateModel::kOwnFile, 0, 0), "the start sample loads");
    target.value(1).store(0.25f);
    start = target.image();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static Models* models = new Models;
  SampleStateModel& target = models->target;
  // Each input starts from the start state; it is small, so it is read every time.
  require(target.read(models->start, true), "the start state is accepted again");

  const Bytes input(data, data + size);
  // The first byte decides whether the search may ask (the user then cancels).
  const bool silent = size == 0 || (data[0] & 1) == 0;
  if (!target.read(input, silent)) {
    require(target.image() == models->start, "a refused state changes nothing");
    return 0;
  }
  const Bytes after = target.image();
  require(models->second.read(after, true), "an accepted state, written again, is accepted");
  require(models->second.image() == after, "it writes the same bytes in a second model");
  return 0;
}
