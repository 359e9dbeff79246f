// Renders whose bytes are fixed: the default, the pattern with a long gate
// and release (all eight voices sounding, the echoes ringing out) and the
// synthesizer off. Each WAV and MIDI file is held against the SHA-256 it had
// when the engine's rendering was last changed on purpose, so that work on
// the engine's speed cannot move a sample or a MIDI byte unnoticed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/HvUniClient.h"
#include "tests/apps/pelkor-host/HostProgram.h"

namespace host_program {
namespace {

using testing_support::readFile;
using testing_support::runProgram;
using testing_support::TempDir;
using testing_support::writeFile;

// A session record: its size word and header, then the plug-in's chunk.
constexpr std::size_t kSessionHeaderBytes = 56;

// The SHA-256 of `name` in `folder`, through the system's sha256sum.
std::string sha256Of(const TempDir& folder, const std::string& name) {
  const testing_support::ProgramRun run = runProgram("sha256sum", folder, {name});
  return run.status == 0 ? run.out.substr(0, 64) : "sha256sum failed: " + run.err;
}

// off.ses in `folder`: the default session with the synthesizer switched off.
void saveSynthOffSession(const TempDir& folder) {
  ASSERT_EQ(runHost(folder, {"render", "--quiet", "--seconds", "0.01", "--session-out", "default.ses"}).status, 0);
  const std::string record = readFile(folder.file("default.ses"));
  ASSERT_GT(record.size(), kSessionHeaderBytes);
  HvUniClient plugIn(nullptr);
  plugIn.hostIsMaker.store(true);
  std::string state = record.substr(kSessionHeaderBytes);
  ASSERT_EQ(plugIn.setChunk(state.data(), static_cast<VstInt32>(state.size()), false), 1);
  // The front switch is what the session keeps; it passes its changes on to the synthesizer switch.
  plugIn.setParameter(571, 1.0f);
  plugIn.setParameter(571, 0.0f);
  void* data = nullptr;
  const VstInt32 size = plugIn.getChunk(&data, false);
  ASSERT_GT(size, 0);
  std::string off = record.substr(0, kSessionHeaderBytes) + std::string(static_cast<const char*>(data), size);
  const auto total = static_cast<std::uint32_t>(off.size());
  for (int i = 0; i < 4; ++i) off[i] = static_cast<char>(total >> (8 * i));  // the record's size word
  writeFile(folder.file("off.ses"), off);
}

struct Reference {
  const char* label;
  std::vector<std::string> options;
  const char* wavSha256;
  const char* midiSha256;
};

TEST(PelkorHostRenderReferences, EachRenderKeepsItsWavAndMidiBytes) {
  TempDir folder;
  ASSERT_NO_FATAL_FAILURE(saveSynthOffSession(folder));
  const std::vector<Reference> references = {
      {"default", {}, "c62c1c123828ecb1cef16df55c5363bbad0085939b585eca32564a93e1fac515",
       "d315fbc5ca2cf0c01b2336a9c66bfcdcc6dba668ccfe6f3eeb64d11a38260c58"},
      {"long gate and release",
       {"--seconds", "4", "--tail", "4", "--set", "7=1", "--set", "8=1", "--set", "24=1", "--set", "25=1", "--set",
        "26=1", "--set", "22=0.6"},
       "fd269c8caf2306167465c23bdc53d0ada9d6f79a23c5dffe48f6ef20065e115c",
       "3ffb8132233cbb2557d3573469eeb546adeea4d81e11d27e96ec710a2da460b2"},
      {"synthesizer off", {"--seconds", "4", "--session-in", "off.ses"},
       "314b943fb6adfb00299a54f8c7389277440e20016c9318030f33c1e44281dd71",
       "b803aaed5fd28d108afa3a8e0199bcceddbb90bd1aac5f75030437de36fba14e"},
  };
  for (const Reference& reference : references) {
    std::vector<std::string> arguments = {"render", "--quiet", "--wav", "out.wav", "--midi", "out.mid"};
    arguments.insert(arguments.end(), reference.options.begin(), reference.options.end());
    const HostRun run = runHost(folder, arguments);
    ASSERT_EQ(run.status, 0) << reference.label << ": " << run.err;
    EXPECT_EQ(sha256Of(folder, "out.wav"), reference.wavSha256) << reference.label;
    EXPECT_EQ(sha256Of(folder, "out.mid"), reference.midiSha256) << reference.label;
  }
}

// The references are worth something only if the renders hold what they are
// named for: notes in every one, sound where the synthesizer plays, and
// silence where it is off.
TEST(PelkorHostRenderReferences, TheRendersSoundAsTheyAreNamed) {
  TempDir folder;
  ASSERT_NO_FATAL_FAILURE(saveSynthOffSession(folder));
  const Rendered off = renderAndRead(folder, {"--seconds", "4", "--session-in", "off.ses"});
  const Rendered on = renderAndRead(folder, {"--seconds", "4"});
  EXPECT_FALSE(notesOf(off.midi).empty());
  EXPECT_EQ(off.midiBytes, on.midiBytes) << "the switch leaves the MIDI output alone";
  EXPECT_EQ(peakDbfs(off.wav), -INFINITY);
  EXPECT_GT(peakDbfs(on.wav), -30.0);
}

}  // namespace
}  // namespace host_program
