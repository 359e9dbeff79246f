// The default render's MIDI file and session chunk held byte for byte
// against reference files kept in reference/, and the reference chunk read
// back and written again unchanged: what users have stored stays readable
// as it was, and a change to either file shows as the first offset that moved.
// A change meant to alter them writes them anew: `pelkor-host render --midi
// demo.mid --session-out default.chunk` with PELKOR_CONFIG_DIR on an empty folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/apps/pelkor-host/HostProgram.h"

namespace host_program {
namespace {

using testing_support::readFile;
using testing_support::TempDir;

std::string reference(const char* name) { return readFile(std::string(PELKOR_HOST_REFERENCE) + "/" + name); }

// Each run starts on an empty settings folder of its own, as a first start does.
HostRun runOnEmptySettings(const TempDir& folder, const std::vector<std::string>& arguments) {
  const std::string settings = folder.file("settings");
  std::filesystem::remove_all(settings);
  std::filesystem::create_directory(settings);
  return runHost(folder, arguments, "PELKOR_CONFIG_DIR=" + testing_support::shellQuoted(settings));
}

TEST(PelkorHostReference, TheDefaultRenderWritesTheReferenceMidiFileAndSessionChunk) {
  TempDir folder;
  const HostRun run = runOnEmptySettings(folder, {"render", "--midi", "demo.mid", "--session-out", "default.chunk"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string midi = reference("demo.mid");
  const std::string chunk = reference("default.chunk");
  ASSERT_FALSE(midi.empty());
  ASSERT_FALSE(chunk.empty());
  EXPECT_EQ(sameBytes(readFile(folder.file("demo.mid")), midi), "same") << "demo.mid";
  EXPECT_EQ(sameBytes(readFile(folder.file("default.chunk")), chunk), "same") << "default.chunk";

  // The comparison names where one changed byte sits.
  const std::size_t at = chunk.size() / 2;
  std::string changed = chunk;
  changed[at] = static_cast<char>(changed[at] ^ 1);
  const std::string size = std::to_string(chunk.size());
  EXPECT_EQ(sameBytes(changed, chunk), size + " and " + size + " bytes, first difference at " + std::to_string(at));
}

TEST(PelkorHostReference, TheReferenceChunkReadBackIsWrittenAgainUnchanged) {
  TempDir folder;
  std::filesystem::copy_file(std::string(PELKOR_HOST_REFERENCE) + "/default.chunk", folder.file("stored.chunk"));
  const HostRun run = runOnEmptySettings(
      folder, {"render", "--session-in", "stored.chunk", "--session-out", "again.chunk", "--seconds", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(sameBytes(readFile(folder.file("again.chunk")), reference("default.chunk")), "same");
}

}  // namespace
}  // namespace host_program
