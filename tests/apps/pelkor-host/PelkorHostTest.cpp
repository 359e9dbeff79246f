#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <filesystem>

#include "tests/apps/pelkor-host/HostProgram.h"

namespace host_program {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

std::vector<std::string> lines(const std::string& text) { return linesOf(text); }

using testing_support::fileNamesIn;

TEST(PelkorHost, HelpAndVersionSucceed) {
  TempDir folder;
  const HostRun help = runHost(folder, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("pelkor-host render"), std::string::npos);
  const HostRun version = runHost(folder, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "pelkor-host 1.0.0\n");
  for (const char* verb : {"render", "params"}) {
    // Its usage, whatever else the line holds.
    const HostRun usage = runHost(folder, {verb, "--set", "2=0.5", "--help"});
    EXPECT_EQ(usage.status, 0) << verb;
    EXPECT_EQ(usage.out.rfind(std::string("Usage: pelkor-host ") + verb, 0), 0u) << usage.out;
    EXPECT_EQ(usage.err, "");
  }
}

TEST(PelkorHost, UsageErrorsExitWithTwoAndTheHint) {
  TempDir folder;
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"play"},
      {"render", "--loud"},
      {"render", "--seconds"},
      {"render", "--seconds", "x"},
      {"render", "--seconds", "2", "--bars", "1"},
      {"render", "--tempo", "19"},
      {"render", "--tempo", "1000"},
      {"render", "--rate", "11024"},
      {"render", "--rate", "44100.5"},
      {"render", "--block", "0"},
      {"render", "--block", "4097"},
      {"render", "--notes", "H2"},
      {"render", "--notes", "128"},
      {"render", "--notes", ""},
      {"render", "--set", "48=0.5"},
      {"render", "--set", "0=0.5"},
      {"render", "--set", "2=1.5"},
      {"render", "--set", "2"},
      {"params", "--wav", "a.wav"},
  };
  for (const std::vector<std::string>& arguments : bad) {
    const HostRun run = runHost(folder, arguments);
    std::string line;
    for (const std::string& a : arguments) line += a + " ";
    EXPECT_EQ(run.status, 2) << line;
    EXPECT_NE(run.err.find("Try 'pelkor-host --help'."), std::string::npos) << line;
    EXPECT_TRUE(run.out.empty()) << line;
    // One line "pelkor-host: <option>: <reason>", then the hint.
    const std::vector<std::string> told = lines(run.err);
    ASSERT_EQ(told.size(), 2u) << line;
    EXPECT_EQ(told[0].rfind("pelkor-host: ", 0), 0u) << told[0];
    EXPECT_EQ(told[0].find('\t'), std::string::npos) << told[0];
  }
  EXPECT_TRUE(fileNamesIn(folder).empty());
}

TEST(PelkorHost, ParamsListsEveryControlAndNothingElse) {
  TempDir folder;
  const HostRun run = runHost(folder, {"params"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> listed = lines(run.out);
  ASSERT_EQ(listed.size(), 47u);
  // Number, name, the host's value text, and the range as the plug-in reads it.
  EXPECT_EQ(listed[0], "1\tMaster Bypass\tOff\tOff .. On");
  EXPECT_EQ(listed[1], "2\tRoot_Key\t50.00 %\tC1 .. C5");
  EXPECT_EQ(listed[2], "3\tScale\t2.34 %\tChromatic .. Spanish 8 tone");
  EXPECT_EQ(listed[46], "47\tModtrack8_on_off_\tOn\tOff .. On");  // tracks 2 to 8 start on
  for (std::size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i].rfind(std::to_string(i + 1) + "\t", 0), 0u) << listed[i];
  }
  const HostRun bypassed = runHost(folder, {"params", "--set", "1=1"});
  EXPECT_EQ(lines(bypassed.out)[0], "1\tMaster Bypass\tOn\tOff .. On");
}

TEST(PelkorHost, RendersEightSecondsOfStereoFloatAndTheMidiOutput) {
  TempDir folder;
  const HostRun run = runHost(folder, {"render", "--wav", "a.wav", "--midi", "a.mid"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("peak"), std::string::npos) << "the summary";
  const std::optional<Wav> wav = readWav(folder.file("a.wav"));
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->channels, 2);
  EXPECT_EQ(wav->rate, 44100);
  EXPECT_EQ(wav->format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  EXPECT_EQ(wav->frames(), 352800);
  for (float s : wav->samples) ASSERT_TRUE(std::isfinite(s));
  EXPECT_GT(peakDbfs(*wav), -30.0) << "audible";
  const auto midi = readMidi(folder.file("a.mid"));
  ASSERT_TRUE(midi) << "an independent reader takes the file";
  EXPECT_EQ(midi->division, 480);
  // The default pattern plays a note on every sixteenth of the 16 quarters,
  // each ended by its note-off within the render.
  const std::vector<FileNote> notes = notesOf(*midi);
  ASSERT_EQ(notes.size(), 64u);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].tick, 120 * i) << "on the sixteenth grid of 120 BPM";
    ASSERT_TRUE(notes[i].endTick) << "the note at " << notes[i].tick << " ends";
    EXPECT_GT(*notes[i].endTick, notes[i].tick);
    EXPECT_LE(*notes[i].endTick, 16u * 480u);
  }

  const HostRun again = runHost(folder, {"render", "--wav", "b.wav", "--midi", "b.mid", "--quiet"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_TRUE(again.err.empty()) << "quiet";
  const std::optional<Wav> second = readWav(folder.file("b.wav"));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->samples, wav->samples) << "the same samples";
  EXPECT_EQ(readFile(folder.file("b.mid")), readFile(folder.file("a.mid"))) << "the same MIDI file";
}

TEST(PelkorHost, LengthRateAndBlockOptions) {
  TempDir folder;
  struct Case {
    std::vector<std::string> arguments;
    long long frames;
    int rate;
  };
  const Case cases[] = {
      {{"--seconds", "0.5"}, 22050, 44100},
      {{"--bars", "2", "--tempo", "240"}, 88200, 44100},
      {{"--seconds", "0.25", "--rate", "48000", "--block", "100"}, 12000, 48000},
      {{"--seconds", "0.001", "--block", "7"}, 44, 44100},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"render", "--quiet", "--wav", "x.wav"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const HostRun run = runHost(folder, arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::optional<Wav> wav = readWav(folder.file("x.wav"));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->frames(), c.frames) << c.arguments[0];
    EXPECT_EQ(wav->rate, c.rate);
  }
}

TEST(PelkorHost, MonoIsTheMeanOfTheStereoRenderAndBypassIsSilence) {
  TempDir folder;
  ASSERT_EQ(runHost(folder, {"render", "--quiet", "--seconds", "2", "--wav", "s.wav"}).status, 0);
  ASSERT_EQ(runHost(folder, {"render", "--quiet", "--seconds", "2", "--mono", "--wav", "m.wav"}).status, 0);
  const Wav stereo = *readWav(folder.file("s.wav"));
  const Wav mono = *readWav(folder.file("m.wav"));
  ASSERT_EQ(mono.channels, 1);
  ASSERT_EQ(mono.frames(), stereo.frames());
  for (long long i = 0; i < mono.frames(); ++i) {
    const float mean = (stereo.samples[static_cast<std::size_t>(2 * i)] + stereo.samples[static_cast<std::size_t>(2 * i + 1)]) / 2;
    ASSERT_NEAR(mono.samples[static_cast<std::size_t>(i)], mean, 1e-6) << i;
  }

  const HostRun bypass = runHost(folder, {"render", "--quiet", "--seconds", "2", "--bypass", "--wav", "b.wav", "--midi", "b.mid"});
  ASSERT_EQ(bypass.status, 0) << bypass.err;
  const std::optional<Wav> silent = readWav(folder.file("b.wav"));
  ASSERT_TRUE(silent);
  for (float s : silent->samples) ASSERT_EQ(s, 0.0f);
  const auto midi = readMidi(folder.file("b.mid"));
  ASSERT_TRUE(midi);
  for (const auto& track : midi->tracks) EXPECT_TRUE(testing_support::channelMessages(track).empty());
}

TEST(PelkorHost, TwentyFourBitOutputClipsAndReportsIt) {
  TempDir folder;
  const HostRun run = runHost(folder, {"render", "--seconds", "0.1", "--pcm24", "--wav", "p.wav"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("clipped"), std::string::npos);
  const std::optional<Wav> wav = readWav(folder.file("p.wav"));
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->format, SF_FORMAT_WAV | SF_FORMAT_PCM_24);
}

TEST(PelkorHost, ASavedSessionRestoresAndSavesAgainByteForByte) {
  TempDir folder;
  ASSERT_EQ(runHost(folder, {"render", "--quiet", "--seconds", "0.1", "--set", "12=0.25", "--session-out", "one.ses"}).status, 0);
  const HostRun again = runHost(folder, {"render", "--quiet", "--seconds", "0.1", "--session-in", "one.ses", "--session-out", "two.ses"});
  ASSERT_EQ(again.status, 0) << again.err;
  const std::string one = readFile(folder.file("one.ses"));
  ASSERT_GE(one.size(), 56u);
  EXPECT_EQ(static_cast<std::size_t>(static_cast<unsigned char>(one[0]) | static_cast<unsigned char>(one[1]) << 8 |
                                     static_cast<unsigned char>(one[2]) << 16 | static_cast<unsigned char>(one[3]) << 24),
            one.size())
      << "size word = file length";
  EXPECT_EQ(one.substr(4, 4), "HVPK");
  EXPECT_EQ(readFile(folder.file("two.ses")), one);
}

// The default render holds E1, which selects pattern 4: its session came
// back at the restoring instance's pattern 0 and saved another state.
TEST(PelkorHost, ADefaultRendersSessionRestoresAndSavesAgainByteForByte) {
  TempDir folder;
  ASSERT_EQ(runHost(folder, {"render", "--quiet", "--session-out", "one.ses"}).status, 0);
  const HostRun again = runHost(folder, {"render", "--quiet", "--session-in", "one.ses", "--session-out", "two.ses"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(readFile(folder.file("two.ses")), readFile(folder.file("one.ses")));
}

TEST(PelkorHost, StateGoesOnInItsOrderWhateverTheOrderOfTheOptions) {
  TempDir folder;
  ASSERT_EQ(runHost(folder, {"render", "--quiet", "--seconds", "0.1", "--set", "5=0.75", "--session-out", "a.ses"}).status, 0);
  ASSERT_EQ(runHost(folder, {"render", "--quiet", "--seconds", "0.1", "--set", "5=0.25", "--session-out", "b.ses"}).status, 0);
  writeFile(folder.file("b.hve"), readFile(folder.file("b.ses")).substr(56));
  // The session, then the preset, then each --set in turn.
  struct Case {
    std::vector<std::string> options;
    const char* shown;
  };
  const Case cases[] = {
      {{"--session-in", "a.ses"}, "75.00 %"},
      {{"--session-in", "a.ses", "--preset", "b.hve"}, "25.00 %"},
      {{"--preset", "b.hve", "--session-in", "a.ses"}, "25.00 %"},
      {{"--set", "5=0.5", "--session-in", "a.ses"}, "50.00 %"},
      {{"--set", "5=0.5", "--preset", "b.hve", "--set", "5=0.125"}, "12.50 %"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"params"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const HostRun run = runHost(folder, arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(lines(run.out)[4], std::string("5\tMidi_Out_Transpo_\t") + c.shown + "\t-12 semitones .. +12 semitones")
        << c.options[0] << " " << c.options[1];
  }
  // --bypass comes last: a --set of the bypass control does not undo it.
  const HostRun bypassed = runHost(folder, {"render", "--quiet", "--seconds", "0.5", "--bypass", "--set", "1=0", "--wav", "b.wav"});
  ASSERT_EQ(bypassed.status, 0) << bypassed.err;
  EXPECT_EQ(peakDbfs(*readWav(folder.file("b.wav"))), -INFINITY);
}

TEST(PelkorHost, BadSessionFilesFailNamingTheFileAndWriteNothing) {
  TempDir folder;
  ASSERT_EQ(runHost(folder, {"render", "--quiet", "--seconds", "0.1", "--session-out", "good.ses"}).status, 0);
  const std::string good = readFile(folder.file("good.ses"));
  std::string wrongSize = good;
  wrongSize[0] = static_cast<char>(wrongSize[0] + 1);
  std::string otherId = good;
  otherId[4] = 'X';
  std::string wrongMagic = good;
  wrongMagic[56 + 16] = static_cast<char>(wrongMagic[56 + 16] ^ 0xFF);  // the state header's magic word
  std::string random(200, '\0');
  for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 131 + 7) & 0xFF);
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {{"truncated.ses", good.substr(0, 40), "truncated"},
                        {"size.ses", wrongSize, "size word"},
                        {"id.ses", otherId, "chunk id 'XVPK'"},
                        {"magic.ses", wrongMagic, "refused"},
                        {"random.ses", random, "size word"}};
  for (const auto& [name, bytes, reason] : cases) {
    writeFile(folder.file(name), bytes);
    const HostRun run = runHost(folder, {"render", "--seconds", "0.1", "--session-in", name, "--wav", "out.wav", "--midi",
                                     "out.mid", "--session-out", "out.ses"});
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_NE(run.err.find("pelkor-host: " + std::string(name) + ": "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.wav"))) << name;
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.mid"))) << name;
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.ses"))) << name;
  }
  const HostRun plugInsWord = runHost(folder, {"render", "--seconds", "0.1", "--session-in", "magic.ses"});
  EXPECT_EQ(plugInsWord.err, "pelkor-host: magic.ses: refused by the plug-in: This is no valid Pelkor format!\n")
      << "the plug-in says why, on the same line";
  const HostRun missing = runHost(folder, {"render", "--session-in", "none.ses"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("none.ses"), std::string::npos);
  const HostRun notPreset = runHost(folder, {"render", "--preset", "good.ses"});
  EXPECT_EQ(notPreset.status, 1);
  EXPECT_NE(notPreset.err.find("good.ses"), std::string::npos);
}

TEST(PelkorHost, AnUnwritableOutputFailsAndLeavesNoPartialFile) {
  TempDir folder;
  for (const char* option : {"--wav", "--midi", "--session-out"}) {
    const HostRun run = runHost(folder, {"render", "--quiet", "--seconds", "0.1", option, "missing/folder/out"});
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_NE(run.err.find("missing/folder/out"), std::string::npos) << run.err;
  }
  EXPECT_TRUE(fileNamesIn(folder).empty());
}

// A preset goes through the plug-in's own preset checks; each refusal is
// one line with the loader's reason.
TEST(PelkorHost, APresetThePlugInsLoaderRefusesFailsWithItsReason) {
  TempDir folder;
  ASSERT_EQ(runHost(folder, {"render", "--quiet", "--seconds", "0.1", "--session-out", "good.ses"}).status, 0);
  const std::string state = readFile(folder.file("good.ses")).substr(56);
  std::string newer = state;
  newer[4] = 5;  // the chunk-format version word, one above the plug-in's
  std::string magic = state;
  magic[16] = static_cast<char>(magic[16] ^ 0xFF);
  std::string longer = state;
  longer[0] = static_cast<char>(longer[0] + 1);  // the length word counts a word more than the file holds
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"newer.hve", newer, "pelkor-host: newer.hve: preset was written with a newer version of Pelkor"},
      {"magic.hve", magic, "pelkor-host: magic.hve: This is no valid Pelkor format!"},
      {"short.hve", state.substr(0, 12),
       "pelkor-host: short.hve: no whole preset (too short, too large, or its length word disagrees)"},
      {"longer.hve", longer,
       "pelkor-host: longer.hve: no whole preset (too short, too large, or its length word disagrees)"},
      {"other.txt", state, "pelkor-host: other.txt: not a main preset (.hve)"},
      {"none.hve", "", "pelkor-host: none.hve: No such file or directory"},
  };
  for (const Case& c : cases) {
    if (!c.bytes.empty()) writeFile(folder.file(c.name), c.bytes);
    const HostRun run = runHost(folder, {"render", "--preset", c.name, "--wav", "x.wav"});
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.err, std::string(c.message) + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("x.wav")));
  }
  writeFile(folder.file("good.HVE"), state);
  EXPECT_EQ(runHost(folder, {"params", "--preset", "good.HVE"}).status, 0) << "the extension in any case";
}

}  // namespace
}  // namespace host_program
