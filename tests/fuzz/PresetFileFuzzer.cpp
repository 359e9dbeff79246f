// Preset files through a real plug-in: loadPreset into either bank, and the
// preset library's file reading followed by a MIDI program change, which
// reads the preset on the audio thread's path. A refused file leaves the
// instance's state byte for byte as it was; an accepted one, saved as that
// bank's preset and loaded into a second instance, gives the same bank image.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/PresetFolderLibrary.h"
#include "plugin/HvUniClient.h"
#include "plugin/midi/MidiEventRecord.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

using fuzz_support::Bytes;
using fuzz_support::require;

/** loadPreset's outcome: it records the file it loaded, and only that. */
bool loadPreset(HvUniClient& plugin, const std::string& path, int bank) {
  std::string& loaded = plugin.presetFiles[static_cast<std::size_t>(bank)];
  loaded.clear();
  plugin.loadPreset(path.c_str(), bank, "hve", 0);
  return loaded == path;
}

struct Instances {
  fuzz_support::RestorablePlugin target;
  fuzz_support::RestorablePlugin second;
  const std::string inputFile = fuzz_support::scratchFile("input.hve");
  const std::string savedFile = fuzz_support::scratchFile("saved.hve");
  const std::string libraryRoot = fuzz_support::scratchFile("library") + "/";
  const std::string programFile = libraryRoot + "Midi Programs/input.hve";
  Bytes start;  ///< the session state both hold before each load

  Instances() {
    // Both edited alike: a preset keeps the per-user values an instance has.
    fuzz_support::editEveryKindOfState(*target);
    fuzz_support::editEveryKindOfState(*second);
    start = fuzz_support::sessionState(*target);
    std::filesystem::create_directories(libraryRoot + "Midi Programs");
    require(target->presetLibrary != nullptr, "the plug-in has a preset library");
  }

  // An accepted load: saved as the bank's preset, a second instance loads the same bank image.
  void expectSameImageInSecond(int bank) {
    HvUniClient& loaded = *target;
    target.markChanged();
    require(loaded.savePreset(savedFile.c_str(), bank, "hve"), "an accepted preset is saved again");
    const Bytes image = fuzz_support::stateImage(loaded, bank);
    HvUniClient& other = second.atStart(start);
    second.markChanged();
    require(loadPreset(other, savedFile, bank), "the saved preset loads");
    require(fuzz_support::stateImage(other, bank) == image, "it gives the same bank image in a second instance");
  }

  void loadIntoBank(int bank) {
    HvUniClient& plugin = target.atStart(start);
    const bool loaded = loadPreset(plugin, inputFile, bank);
    require(plugin.processRequest.load() == 0, "the engine is released after a load");
    if (loaded) {
      expectSameImageInSecond(bank);
    } else {
      require(fuzz_support::sessionState(plugin) == start, "a refused preset changes nothing");
    }
  }

  // The library takes the file as program 0 of "Midi Programs" (or skips it);
  // the second instance's user-interface read of the same preset tells
  // whether the state reader accepts it.
  void loadAsProgramChange() {
    HvUniClient& plugin = target.atStart(start);
    plugin.presetLibrary->scanPresetFolders(libraryRoot.c_str());
    NamedChunk* preset = plugin.presetLibrary->currentFolderPreset(0);
    if (preset == nullptr) return;
    // Whether the reader takes a state does not depend on the reading
    // instance's own state, so the oracle need not be put back first.
    HvUniClient& oracle = *second;
    second.markChanged();
    const bool readable = oracle.readLibraryPreset(*preset, false);

    MidiEventRecord programChange;
    programChange.code = MidiInputCode::kProgramChange;
    programChange.data1 = 0;
    plugin.applyInputRecord(programChange);
    require(plugin.processRequest.load() == 0, "the engine is released after a program change");
    if (readable) {
      expectSameImageInSecond(0);
    } else {
      require(fuzz_support::sessionState(plugin) == start, "a refused program change changes nothing");
    }
  }
};

/** Which of the three ways an input takes: a hash of its bytes, so that a replayed input takes the same one. */
int wayOf(const uint8_t* data, std::size_t size) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return static_cast<int>(hash % 3);
}

}  // namespace

// Each input takes one way in: a load into bank 0, into bank 1, or the
// library and a program change (all three for every input cost three
// times as much, and each way sees inputs enough of its own).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static Instances* instances = new Instances;
  const int way = wayOf(data, size);
  if (way == 2) {
    require(fuzz_support::writeBytes(instances->programFile, data, size), "the input is written to the library");
    instances->loadAsProgramChange();
  } else {
    require(fuzz_support::writeBytes(instances->inputFile, data, size), "the input is written to its file");
    instances->loadIntoBank(way);
  }
  return 0;
}
