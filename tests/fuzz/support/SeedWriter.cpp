// Writes the fuzz targets' seeds from what the plug-in itself writes: small
// session states cut from an instance whose every kind of state was edited,
// one kind of record or form each (small seeds keep a target fast and its
// mutations on the layout), the synthesizer bank and controller maps.
// usage: pelkor-fuzz-seeds OUT-DIR  (makes OUT-DIR/<corpus>/ for each target)

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "foundation/HvChunkableClass.h"
#include "plugin/HvUniClient.h"
#include "plugin/model/ControlDescriptor.h"
#include "tests/fuzz/support/FuzzSupport.h"
#include "tests/fuzz/support/SeedFiles.h"

namespace {

using fuzz_support::Bytes;
using Words = std::vector<uint32_t>;

void put(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes) {
  std::filesystem::create_directories(folder);
  fuzz_support::require(!bytes.empty() && fuzz_support::writeBytes((folder / name).string(), bytes),
                        "a seed is written");
}

Words wordsOf(const Bytes& bytes) {
  Words words(bytes.size() / 4);
  std::memcpy(words.data(), bytes.data(), words.size() * 4);
  return words;
}

Bytes bytesOf(Words words) {
  words[0] = static_cast<uint32_t>(words.size());  // the header's total
  Bytes bytes(words.size() * 4);
  std::memcpy(bytes.data(), words.data(), bytes.size());
  return bytes;
}

/** A session image of the current form taken apart at its records. */
struct StateParts {
  static constexpr uint32_t kEndOfRecords = 0xFFFFFFFFu;
  Words head;                  ///< header, header length, format, version, data id
  std::vector<Words> records;  ///< each with its id and length words
  Words rest;                  ///< what follows the records' end mark
};

StateParts split(const Bytes& image) {
  const Words words = wordsOf(image);
  StateParts parts;
  std::size_t i = 9;
  fuzz_support::require(words.size() > i, "a session image holds its head");
  parts.head.assign(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(i));
  while (words.at(i) != StateParts::kEndOfRecords) {
    const std::size_t end = i + 2 + words.at(i + 1);
    fuzz_support::require(end < words.size(), "a record lies within the image");
    parts.records.emplace_back(words.begin() + static_cast<std::ptrdiff_t>(i),
                               words.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
  }
  parts.rest.assign(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end());
  return parts;
}

/** What follows the records with no binding, empty names and the least that tail version `tail` holds. */
Words plainRest(int tail) {
  Words rest = {static_cast<uint32_t>(-3), 2, 0, 0, static_cast<uint32_t>(tail)};
  if (tail >= 10) rest.push_back(0);                                  // program
  if (tail >= 11) rest.push_back(0);                                  // folder
  if (tail >= 14) rest.insert(rest.end(), {0, static_cast<uint32_t>(-4)});  // no aftertouch binding
  if (tail >= 15) rest.insert(rest.end(), {0, 0});                   // no pattern values
  if (tail >= 16) rest.push_back(0);                                  // an empty closing text
  return rest;
}

Bytes join(const Words& head, const std::vector<Words>& records, const Words& rest) {
  Words words = head;
  for (const Words& record : records) words.insert(words.end(), record.begin(), record.end());
  words.push_back(StateParts::kEndOfRecords);
  words.insert(words.end(), rest.begin(), rest.end());
  return bytesOf(words);
}

/** The kind of record each state id of bank 0 holds: its object's chunk id, or "value". */
std::map<uint32_t, std::string> recordKinds(const HvUniClient& plugin) {
  std::map<uint32_t, std::string> kinds;
  for (const ControlDescriptor* descriptor : plugin.stateLists[0]) {
    const HvChunkableClass* object = descriptor->linkedObject;
    kinds[static_cast<uint32_t>(descriptor->stateId)] =
        object != nullptr ? "object" + std::to_string(object->chunkId()) : "value";
  }
  return kinds;
}

/**
 * Small session states: none, one or two of each kind of record, all
 * bindings and names, and the older forms; each is checked to be accepted by
 * `reader`, so that mutations start inside the layout.
 */
void putSmallStates(const std::filesystem::path& folder, const HvUniClient& plugin, const Bytes& edited,
                    HvUniClient& reader) {
  const StateParts parts = split(edited);
  const auto put = [&](const std::filesystem::path& in, const std::string& name, const Bytes& bytes) {
    fuzz_support::require(fuzz_support::restoreSession(reader, bytes) == 1, "a small state seed is accepted");
    ::put(in, name, bytes);
  };
  put(folder, "no-records", join(parts.head, {}, plainRest(16)));
  put(folder, "bindings-names-patterns", join(parts.head, {}, parts.rest));

  std::map<std::string, std::vector<Words>> byKind;
  const std::map<uint32_t, std::string> kinds = recordKinds(plugin);
  for (const Words& record : parts.records) {
    // An object's kind: its chunk id, its record's first word (a lane's record
    // marker) and its length (tables and mouse areas share a marker).
    const auto kind = kinds.find(record[0]);
    std::string name = kind != kinds.end() ? kind->second : "unknown";
    if (name != "value") name += "-" + std::to_string(record[2]) + "-" + std::to_string(record[1]);
    std::vector<Words>& sameKind = byKind[name];
    if (sameKind.size() < 2) sameKind.push_back(record);
  }
  for (const auto& [kind, records] : byKind) put(folder, "records-" + kind, join(parts.head, records, plainRest(16)));

  for (int tail : {9, 10, 11, 13, 14, 15}) {
    put(folder, "tail" + std::to_string(tail), join(parts.head, {}, plainRest(tail)));
  }
  // Versions 1 to 3: no data id before 2, one word per binding before 3.
  Words version1(parts.head.begin(), parts.head.end() - 1);
  version1[7] = 1;
  put(folder, "version1", join(version1, {}, plainRest(13)));
  Words version3 = parts.head;
  version3[7] = 3;
  put(folder, "version3", join(version3, {}, plainRest(16)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s out-dir\n", argv[0]);
    return 2;
  }
  fuzz_support::startIsolated();
  const std::filesystem::path out = std::filesystem::absolute(argv[1]);  // the sample seeds change the working folder
  std::filesystem::remove_all(out);

  auto fresh = fuzz_support::makeRestoringPlugin();
  auto edited = fuzz_support::makeRestoringPlugin();
  fuzz_support::editEveryKindOfState(*edited);
  const Bytes editedState = fuzz_support::sessionState(*edited);

  // No whole state: its mutations are slow and mostly land in record values.
  putSmallStates(out / "state_chunk", *edited, editedState, *fuzz_support::makeRestoringPlugin());

  // A main preset file is a state image: the small states serve as presets too.
  put(out / "preset", "edited-bank1.hve", fuzz_support::stateImage(*edited, 1));
  for (const auto& entry : std::filesystem::directory_iterator(out / "state_chunk")) {
    put(out / "preset", entry.path().filename().string() + ".hve", fuzz_support::readBytes(entry.path().string()));
  }

  for (HvUniClient* plugin : {fresh.get(), edited.get()}) {
    const std::string map = fuzz_support::scratchFile("seed.hvm");
    fuzz_support::require(plugin->saveCcMap(map.c_str()), "a controller map is saved");
    put(out / "cc_map", plugin == fresh.get() ? "empty.hvm" : "bound.hvm", fuzz_support::readBytes(map));
  }

  fuzz_support::putSettingsSeeds(out / "settings");
  fuzz_support::putAudioFileSeeds(out / "audio_file");
  fuzz_support::putMidiFileSeeds(out / "midi_file");
  fuzz_support::putMidiInputSeeds(out / "midi_input");
  fuzz_support::putSampleStateSeeds(out / "sample_state");
  fuzz_support::putSessionSeeds(out / "session", out / "state_chunk");
  return 0;
}
