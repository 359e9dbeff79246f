// What pelkor-host plays into the plug-in while it renders: control changes
// at a time, and the messages of a Standard MIDI File at theirs; a file that
// is none is refused before anything is written.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "tests/apps/pelkor-host/HostProgram.h"
#include "tests/support/SmfBuilder.h"

namespace host_program {
namespace {

using testing_support::readFile;
using testing_support::smfFormatZero;
using testing_support::SmfTimedEvent;
using testing_support::TempDir;
using testing_support::writeFile;

constexpr std::uint32_t kQuarter = 480;
constexpr std::uint32_t kBar = 4 * kQuarter;  // at 120 BPM, 2 s

struct Played {
  Wav wav;
  std::vector<FileNote> notes;
};

Played render(const TempDir& folder, std::vector<std::string> arguments) {
  Rendered rendered = renderAndRead(folder, std::move(arguments));
  return {std::move(rendered.wav), notesOf(rendered.midi)};
}

std::vector<FileNote> between(const std::vector<FileNote>& notes, std::uint32_t from, std::uint32_t to) {
  std::vector<FileNote> inside;
  for (const FileNote& note : notes) {
    if (note.tick >= from && note.tick < to) inside.push_back(note);
  }
  return inside;
}

double peakBetween(const Wav& wav, double fromSeconds, double toSeconds) {
  float peak = 0.0f;
  const auto from = static_cast<std::size_t>(fromSeconds * wav.rate) * wav.channels;
  const auto to = std::min(wav.samples.size(), static_cast<std::size_t>(toSeconds * wav.rate) * wav.channels);
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(wav.samples[i]));
  return 20.0 * std::log10(static_cast<double>(peak));
}

TEST(PelkorHostTimedInput, AtChangesAControlFromTheFirstStepAfterItsTime) {
  TempDir folder;
  const Played plain = render(folder, {"--seconds", "4"});
  const Played changed = render(folder, {"--seconds", "4", "--at", "2:Root_Key=0.6"});
  ASSERT_EQ(changed.notes.size(), plain.notes.size());
  ASSERT_EQ(plain.notes.size(), 32u);
  // 0.6 is the root 36 + 29 = 65, five semitones over the default 60.
  for (std::size_t i = 0; i < plain.notes.size(); ++i) {
    EXPECT_EQ(changed.notes[i].tick, plain.notes[i].tick) << i;
    EXPECT_EQ(changed.notes[i].key, plain.notes[i].key + (plain.notes[i].tick >= 4 * kQuarter ? 5 : 0)) << i;
  }
  // At 0 s a change is a --set: it lands in the pattern the keys select.
  const Played atStart = render(folder, {"--seconds", "1", "--at", "0:Root_Key=0.6"});
  const Played set = render(folder, {"--seconds", "1", "--set", "Root_Key=0.6"});
  EXPECT_EQ(atStart.notes.size(), 8u);
  EXPECT_EQ(atStart.notes[0].key, plain.notes[0].key + 5);
  EXPECT_EQ(atStart.wav.samples, set.wav.samples);
}

// The arrangement the README shows: E1 held from bar 2 to bar 4, and the
// transposing key D4 (two semitones over C4, which leaves the pattern) in bar 3.
std::string arrangement() {
  return smfFormatZero(kQuarter, {{kBar, {0x90, 40, 100}},
                                  {2 * kBar, {0x90, 74, 100}},
                                  {3 * kBar, {0x80, 74, 0}},
                                  {4 * kBar, {0x80, 40, 0}}});
}

TEST(PelkorHostTimedInput, AMidiFilePlaysItsKeysAtTheirTimes) {
  TempDir folder;
  writeFile(folder.file("arrangement.mid"), arrangement());
  const Played played = render(folder, {"--bars", "5", "--midi-in", "arrangement.mid"});
  const Played pattern = render(folder, {"--bars", "3"});

  EXPECT_TRUE(between(played.notes, 0, kBar).empty()) << "no key in bar 1";
  EXPECT_LT(peakBetween(played.wav, 0.0, 2.0), -120.0) << "and no sound";
  EXPECT_GT(peakBetween(played.wav, 2.0, 8.0), -30.0);
  std::vector<FileNote> bars2to4 = between(played.notes, kBar, 4 * kBar);
  // The transposing key also sounds the note it finds playing again, moved
  // (the plug-in's own rule): one note more where it goes down.
  const std::vector<FileNote> atKey = between(bars2to4, 2 * kBar, 2 * kBar + 3);
  ASSERT_EQ(atKey.size(), 2u);
  EXPECT_EQ(atKey[0].tick, 2 * kBar);
  bars2to4.erase(std::find_if(bars2to4.begin(), bars2to4.end(), [](const FileNote& n) { return n.tick == 2 * kBar; }));
  ASSERT_EQ(bars2to4.size(), 48u) << "the pattern's sixteenths in bars 2 to 4";
  const std::vector<FileNote> reference = between(pattern.notes, 0, 3 * kBar);
  ASSERT_EQ(reference.size(), 48u);
  for (std::size_t i = 0; i < bars2to4.size(); ++i) {
    const bool bar3 = bars2to4[i].tick >= 2 * kBar && bars2to4[i].tick < 3 * kBar;
    EXPECT_EQ(bars2to4[i].key, reference[i].key + (bar3 ? 2 : 0)) << "note " << i;
    // The pattern starts with its key: its steps count from there, within a grid step.
    EXPECT_NEAR(bars2to4[i].tick, reference[i].tick + kBar, 2.0) << "note " << i;
  }
  EXPECT_TRUE(between(played.notes, 4 * kBar + kQuarter, 5 * kBar).empty()) << "the key is up in bar 5";

  // --notes still holds its keys from the start, beside the file's.
  const Played transposed = render(folder, {"--bars", "2", "--midi-in", "arrangement.mid", "--notes", "C3"});
  ASSERT_FALSE(between(transposed.notes, kBar, 2 * kBar).empty());
  EXPECT_EQ(between(transposed.notes, kBar, 2 * kBar)[0].key, reference[0].key - 12);
}

TEST(PelkorHostTimedInput, AMidiFileThatIsNoneIsRefusedBeforeAnythingIsWritten) {
  TempDir folder;
  const std::string good = arrangement();
  const std::size_t body = good.size() - 22;  // behind the header and the track's tag and length
  std::string absurd = good;
  absurd[18] = static_cast<char>(0x7F);  // the track's length: far past the end
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"text.mid", "not a MIDI file at all", "no Standard MIDI File (it does not start with MThd)"},
      {"cut.mid", good.substr(0, good.size() - 6),
       "track 1 claims " + std::to_string(body) + " bytes, " + std::to_string(body - 6) + " are left"},
      {"absurd.mid", absurd,
       "track 1 claims " + std::to_string(0x7F000000 + body) + " bytes, " + std::to_string(body) + " are left"},
      {"empty.mid", "", "no Standard MIDI File (it does not start with MThd)"}};
  writeFile(folder.file("keep.wav"), "earlier");
  for (const Case& c : cases) {
    writeFile(folder.file(c.name), c.bytes);
    const HostRun run = runHost(folder, {"render", "--seconds", "86400", "--midi-in", c.name, "--wav", "keep.wav",
                                         "--midi", "new.mid"});
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.err, "pelkor-host: " + std::string(c.name) + ": " + c.reason + "\n");
    EXPECT_EQ(readFile(folder.file("keep.wav")), "earlier");
    EXPECT_FALSE(std::filesystem::exists(folder.file("new.mid")));
  }
  const HostRun missing = runHost(folder, {"render", "--midi-in", "none.mid"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "pelkor-host: none.mid: No such file or directory\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 5) << "no file more";
}

}  // namespace
}  // namespace host_program
