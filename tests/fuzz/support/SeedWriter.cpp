// Writes the fuzz targets' seeds: what the plug-in itself writes, from a
// new instance and from one whose every kind of state was edited.
// usage: pelkor-fuzz-seeds OUT-DIR  (makes OUT-DIR/<corpus>/ for each target)

#include <cstdio>
#include <filesystem>
#include <string>

#include "plugin/HvUniClient.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

using fuzz_support::Bytes;

void put(const std::filesystem::path& folder, const char* name, const Bytes& bytes) {
  std::filesystem::create_directories(folder);
  fuzz_support::require(!bytes.empty() && fuzz_support::writeBytes((folder / name).string(), bytes),
                        "a seed is written");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s out-dir\n", argv[0]);
    return 2;
  }
  fuzz_support::startIsolated();
  const std::filesystem::path out = argv[1];
  std::filesystem::remove_all(out);

  auto fresh = fuzz_support::makeRestoringPlugin();
  auto edited = fuzz_support::makeRestoringPlugin();
  fuzz_support::editEveryKindOfState(*edited);

  put(out / "state_chunk", "new", fuzz_support::sessionState(*fresh));
  put(out / "state_chunk", "edited", fuzz_support::sessionState(*edited));

  put(out / "preset", "new-bank0.hve", fuzz_support::stateImage(*fresh, 0));
  put(out / "preset", "edited-bank0.hve", fuzz_support::stateImage(*edited, 0));
  put(out / "preset", "edited-bank1.hve", fuzz_support::stateImage(*edited, 1));

  for (HvUniClient* plugin : {fresh.get(), edited.get()}) {
    const std::string map = fuzz_support::scratchFile("seed.hvm");
    fuzz_support::require(plugin->saveCcMap(map.c_str()), "a controller map is saved");
    put(out / "cc_map", plugin == fresh.get() ? "empty.hvm" : "bound.hvm", fuzz_support::readBytes(map));
  }
  return 0;
}
