// Controls as pelkor-host sets them: by number or name, once the pattern the
// held keys select is current, so that a per-pattern control acts on what
// plays; and params shows what a render then plays, with each step of a
// stepped control.

#include <gtest/gtest.h>

#include "tests/apps/pelkor-host/HostProgram.h"

namespace host_program {
namespace {

using testing_support::readFile;
using testing_support::TempDir;

std::vector<FileNote> notesOfRender(const TempDir& folder, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"--seconds", "2"});
  return notesOf(renderAndRead(folder, std::move(arguments)).midi);
}

std::string paramsLine(const TempDir& folder, std::vector<std::string> arguments, std::size_t control) {
  arguments.insert(arguments.begin(), "params");
  const HostRun run = runHost(folder, arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = linesOf(run.out);
  return control <= lines.size() ? lines[control - 1] : "";
}

TEST(PelkorHostControls, PerPatternControlsActOnThePatternTheKeysSelect) {
  TempDir folder;
  const std::vector<FileNote> plain = notesOfRender(folder, {});
  ASSERT_EQ(plain.size(), 16u);
  const std::vector<FileNote> higher = notesOfRender(folder, {"--set", "Root_Key=1"});
  ASSERT_EQ(higher.size(), plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(higher[i].key, plain[i].key + 24) << "note " << i;
    EXPECT_EQ(higher[i].tick, plain[i].tick) << "note " << i;
    EXPECT_EQ(higher[i].endTick, plain[i].endTick) << "note " << i;
  }
  const std::vector<FileNote> swung = notesOfRender(folder, {"--set", "Swingfactor=1"});
  ASSERT_EQ(swung.size(), plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (i % 2 == 0) {
      EXPECT_EQ(swung[i].tick, plain[i].tick) << "note " << i << " keeps its place";
    } else {
      EXPECT_GT(swung[i].tick, plain[i].tick) << "note " << i << " comes later";
      if (i + 1 < plain.size()) {
        EXPECT_LT(swung[i].tick, plain[i + 1].tick) << "note " << i << ": before the next";
      }
    }
  }
  EXPECT_EQ(paramsLine(folder, {"--set", "Root_Key=1"}, 2), "2\tRoot_Key\t100.00 %\tC1 .. C5");
  EXPECT_EQ(paramsLine(folder, {"--set", "6=1"}, 6), "6\tSwingfactor\t100.00 %\t0 % .. 100 %");
}

TEST(PelkorHostControls, NamesInAnyCaseAndNumbersNameTheSameControl) {
  TempDir folder;
  const std::vector<FileNote> byNumber = notesOfRender(folder, {"--set", "2=0.55"});
  EXPECT_EQ(notesOfRender(folder, {"--set", "Root_Key=0.55"}).front().key, byNumber.front().key);
  EXPECT_EQ(notesOfRender(folder, {"--set", "root_key=0.55"}).front().key, byNumber.front().key);
  EXPECT_EQ(notesOfRender(folder, {"--at", "1:ROOT_KEY=0.55"}).back().key, byNumber.back().key);

  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"render", "--set", "Rot_Key=1"}, "pelkor-host: --set Rot_Key=1: no control 'Rot_Key'; nearest: Root_Key, "},
      {{"render", "--set", "48=1"}, "pelkor-host: --set 48=1: no control 48 (1 to 47)"},
      {{"render", "--at", "1:Synth_=1"}, "pelkor-host: --at 1:Synth_=1: 'Synth_' is ambiguous: Synth_Level (19), "},
      {{"params", "--control", "Scal"}, ""},
      {{"params", "--control", "Sclae"}, "pelkor-host: --control Sclae: no control 'Sclae'; nearest: Scale, "},
  };
  for (const Case& c : cases) {
    const HostRun run = runHost(folder, c.arguments);
    if (c.message[0] == '\0') {
      EXPECT_EQ(run.status, 0) << run.err;
      continue;
    }
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
    EXPECT_EQ(linesOf(run.err).size(), 2u) << "the message and the hint";
  }
}

TEST(PelkorHostControls, ParamsListsTheStepsOfAControlAndItsValuesSelectThem) {
  TempDir folder;
  const HostRun scales = runHost(folder, {"params", "--control", "scale"});
  ASSERT_EQ(scales.status, 0) << scales.err;
  const std::vector<std::string> lines = linesOf(scales.out);
  ASSERT_EQ(lines.size(), 34u);
  EXPECT_EQ(lines.front(), "0.0147\tChromatic\t*") << "the current one marked";
  EXPECT_EQ(lines[2], "0.0735\tDorian");
  EXPECT_EQ(lines.back(), "0.9853\tSpanish 8 tone");
  const HostRun dorian = runHost(folder, {"params", "--control", "Scale", "--set", "Scale=0.0735"});
  EXPECT_EQ(linesOf(dorian.out)[2], "0.0735\tDorian\t*");

  const HostRun keys = runHost(folder, {"params", "--control", "Root_Key"});
  const std::vector<std::string> notes = linesOf(keys.out);
  ASSERT_EQ(notes.size(), 49u);
  EXPECT_EQ(notes[24], "0.5\tC3\t*");
  ASSERT_EQ(notes[26].substr(notes[26].find('\t')), "\tD3");
  const std::string d3 = notes[26].substr(0, notes[26].find('\t'));
  const std::vector<FileNote> plain = notesOfRender(folder, {});
  EXPECT_EQ(notesOfRender(folder, {"--set", "Root_Key=" + d3}).front().key, plain.front().key + 2);

  const HostRun level = runHost(folder, {"params", "--control", "Synth_Level"});
  EXPECT_EQ(level.status, 2);
  EXPECT_EQ(linesOf(level.err).front(),
            "pelkor-host: --control Synth_Level: no stepped control; its range is 0.00 % .. 100 %");
}

}  // namespace
}  // namespace host_program
