// What pelkor-host renders once the plug-in plays: which held keys start and
// transpose the pattern, the synthesizer's level, the tempo the MIDI file
// states, block lengths and rates, and presets against the sessions they
// came from.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "plugin/HvUniClient.h"
#include "tests/apps/pelkor-host/HostProgram.h"

namespace host_program {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

constexpr std::uint32_t kSixteenth = 120;  // ticks at 480 per quarter

// Expects `played` to be `reference` moved by `semitones`, note for note.
void expectNotesMoved(const std::vector<FileNote>& played, const std::vector<FileNote>& reference, int semitones,
                      const std::string& label) {
  ASSERT_EQ(played.size(), reference.size()) << label;
  for (std::size_t i = 0; i < played.size(); ++i) {
    EXPECT_EQ(played[i].tick, reference[i].tick) << label << " note " << i;
    EXPECT_EQ(played[i].endTick, reference[i].endTick) << label << " note " << i;
    EXPECT_EQ(played[i].velocity, reference[i].velocity) << label << " note " << i;
    EXPECT_EQ(played[i].key, reference[i].key + semitones) << label << " note " << i;
  }
}

TEST(PelkorHostPlays, TranspositionKeysMoveThePatternsNotesAndKeepItsRhythm) {
  TempDir folder;
  std::map<std::string, std::vector<FileNote>> notes;
  for (const char* held : {"E1", "E1 C3", "E1 D3", "E1 C4"}) {
    notes[held] = notesOf(renderAndRead(folder, {"--seconds", "2", "--notes", held}).midi);
  }
  struct Case {
    const char* held;
    const char* reference;
    int semitones;
  };
  // C4 is the key that leaves the pattern where it is.
  const Case cases[] = {{"E1 D3", "E1 C3", 2}, {"E1 C3", "E1", -12}, {"E1 C4", "E1", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(notes[c.held].size(), 16u) << c.held;
    expectNotesMoved(notes[c.held], notes[c.reference], c.semitones, c.held);
  }
}

TEST(PelkorHostPlays, TranspositionKeysAloneStartNothing) {
  TempDir folder;
  for (const char* held : {"C3", "84", "C3 D3"}) {
    const Rendered rendered = renderAndRead(folder, {"--seconds", "1", "--notes", held});
    EXPECT_TRUE(notesOf(rendered.midi).empty()) << held;
    EXPECT_EQ(rendered.wav.frames(), 44100) << held;
    EXPECT_LT(peakDbfs(rendered.wav), -120.0) << held;
  }
}

TEST(PelkorHostPlays, SynthLevelAtZeroSilencesTheAudioAndKeepsTheNotes) {
  TempDir folder;
  const Rendered plain = renderAndRead(folder, {"--seconds", "2"});
  const Rendered quiet = renderAndRead(folder, {"--seconds", "2", "--set", "19=0"});
  EXPECT_GT(peakDbfs(plain.wav), -30.0);
  EXPECT_LT(peakDbfs(quiet.wav), -120.0);
  EXPECT_EQ(notesOf(quiet.midi).size(), 16u);
  EXPECT_EQ(quiet.midiBytes, plain.midiBytes);
}

TEST(PelkorHostPlays, TheMidiFileCountsInTheTempoThePlugInPlays) {
  TempDir folder;
  struct Case {
    const char* tempo;
    double played;
    std::uint32_t microseconds;  // per quarter at the played tempo, cut to the microsecond
  };
  // The plug-in raises tempos below 45 BPM and does not follow 500 and above.
  const Case cases[] = {{"130", 130, 461538}, {"30", 45, 1333333}, {"999", 120, 500000}, {"120.4", 120.4, 498338}};
  for (const Case& c : cases) {
    const Rendered one = renderAndRead(folder, {"--bars", "1", "--tempo", c.tempo});
    EXPECT_EQ(one.wav.frames(), std::llround(4 * 60.0 / c.played * 44100)) << "one bar as played: " << c.tempo;
    const std::vector<std::uint32_t> tempos = tempoEvents(one.midi);
    ASSERT_FALSE(tempos.empty()) << c.tempo;
    for (std::uint32_t microseconds : tempos) EXPECT_EQ(microseconds, c.microseconds) << c.tempo;
    const std::vector<FileNote> notes = notesOf(one.midi);
    ASSERT_EQ(notes.size(), 16u) << c.tempo;
    for (std::size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(notes[i].tick, kSixteenth * i) << c.tempo;
  }
}

TEST(PelkorHostPlays, BlocksOfAnyLengthPlayTheSameSamplesAndNotes) {
  TempDir folder;
  // The plug-in's control tick runs on across blocks.
  const Rendered fixed = renderAndRead(folder, {"--seconds", "0.5"});
  ASSERT_EQ(notesOf(fixed.midi).size(), 4u);
  for (const char* block : {"1", "33", "4096"}) {
    const Rendered variable = renderAndRead(folder, {"--seconds", "0.5", "--block", block});
    EXPECT_EQ(variable.wav.samples, fixed.wav.samples) << block;
    EXPECT_EQ(variable.midiBytes, fixed.midiBytes) << block;
  }
}

TEST(PelkorHostPlays, EveryRatePlaysTheSameNotes) {
  TempDir folder;
  const std::vector<FileNote> reference = notesOf(renderAndRead(folder, {"--seconds", "1"}).midi);
  ASSERT_EQ(reference.size(), 8u);
  // From 44.1 kHz up a 32-sample control tick is shorter than the file's
  // 1/240-quarter grid; at lower rates a note may start one tick late.
  for (const char* rate : {"48000", "96000", "196000"}) {
    const Rendered other = renderAndRead(folder, {"--seconds", "1", "--rate", rate});
    expectNotesMoved(notesOf(other.midi), reference, 0, rate);
    EXPECT_GT(peakDbfs(other.wav), -30.0) << rate;
  }
}

// The lowest rate plays in time: at 11,025 Hz it was refused and the
// plug-in ran on at 44,100, four times too slow.
TEST(PelkorHostPlays, AtTheLowestRateTheDefaultPatternPlaysInTime) {
  TempDir folder;
  for (const char* rate : {"11025", "44100"}) {
    const Rendered rendered = renderAndRead(folder, {"--seconds", "4", "--tempo", "120", "--rate", rate});
    EXPECT_EQ(notesOf(rendered.midi).size(), 32u) << rate;
    EXPECT_EQ(rendered.wav.rate, std::atoi(rate));
  }
}

TEST(PelkorHostPlays, NotesSoundingAtTheEndEndThere) {
  TempDir folder;
  // The first note lasts longer than 0.1 s = 0.2 quarters = 96 ticks.
  const std::vector<FileNote> notes = notesOf(renderAndRead(folder, {"--seconds", "0.1"}).midi);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].tick, 0u);
  EXPECT_EQ(notes[0].endTick, std::optional<std::uint32_t>(96));
}

TEST(PelkorHostPlays, AMainPresetRendersLikeTheSessionItsStateCameFrom) {
  TempDir folder;
  ASSERT_EQ(runHost(folder, {"render", "--quiet", "--seconds", "0.1", "--set", "3=0.5", "--set", "5=0.75",
                             "--session-out", "edited.ses"})
                .status,
            0);
  // A main preset file holds exactly the state the session carries behind its 56-byte header.
  writeFile(folder.file("edited.hve"), readFile(folder.file("edited.ses")).substr(56));

  const Rendered fromSession = renderAndRead(folder, {"--seconds", "1", "--session-in", "edited.ses"});
  const Rendered fromPreset = renderAndRead(folder, {"--seconds", "1", "--preset", "edited.hve"});
  const Rendered plain = renderAndRead(folder, {"--seconds", "1"});
  EXPECT_EQ(fromPreset.wav.samples, fromSession.wav.samples);
  EXPECT_EQ(fromPreset.midiBytes, fromSession.midiBytes);
  const std::vector<FileNote> edited = notesOf(fromPreset.midi);
  const std::vector<FileNote> original = notesOf(plain.midi);
  ASSERT_FALSE(edited.empty());
  ASSERT_EQ(edited.size(), original.size());
  EXPECT_NE(edited[0].key, original[0].key) << "the preset's transposition plays";

  const HostRun sessionParams = runHost(folder, {"params", "--session-in", "edited.ses"});
  const HostRun presetParams = runHost(folder, {"params", "--preset", "edited.hve"});
  ASSERT_EQ(presetParams.status, 0) << presetParams.err;
  EXPECT_EQ(presetParams.out, sessionParams.out);
  EXPECT_NE(presetParams.out.find("5\tMidi_Out_Transpo_\t75.00 %"), std::string::npos) << presetParams.out;
}

TEST(PelkorHostPlays, APresetThePlugInSavedRendersLikeTheSessionItsStateCameFrom) {
  TempDir folder;
  ASSERT_EQ(runHost(folder, {"render", "--quiet", "--seconds", "0.1", "--set", "3=0.5", "--set", "5=0.75",
                             "--session-out", "edited.ses"})
                .status,
            0);
  {
    // A plug-in in the session's state saves it as a main preset.
    HvUniClient plugIn(nullptr);
    plugIn.hostIsMaker.store(true);
    std::string state = readFile(folder.file("edited.ses")).substr(56);
    ASSERT_EQ(plugIn.setChunk(state.data(), static_cast<VstInt32>(state.size()), false), 1);
    ASSERT_TRUE(plugIn.savePreset(folder.file("saved.hve").c_str(), 0, "hve"));
  }
  const Rendered fromSession = renderAndRead(folder, {"--seconds", "1", "--session-in", "edited.ses"});
  const Rendered fromPreset = renderAndRead(folder, {"--seconds", "1", "--preset", "saved.hve"});
  EXPECT_EQ(fromPreset.wav.samples, fromSession.wav.samples);
  EXPECT_EQ(fromPreset.midiBytes, fromSession.midiBytes);
  EXPECT_FALSE(notesOf(fromPreset.midi).empty());
}

// The file's tempo event and its ticks tell the times the audio plays, at
// any tempo: at 133.5 BPM no note drifts from the sixteenth grid over 64
// bars, and the file ends where the WAV does.
TEST(PelkorHostPlays, TheMidiFileKeepsTimeWithTheAudioAtAFractionalTempo) {
  TempDir folder;
  const Rendered rendered = renderAndRead(folder, {"--bars", "64", "--tempo", "133.5"});
  const std::vector<std::uint32_t> tempos = tempoEvents(rendered.midi);
  ASSERT_EQ(tempos, std::vector<std::uint32_t>{449438}) << "60,000,000 / 133.5 = 449,438.2";
  const std::vector<FileNote> notes = notesOf(rendered.midi);
  ASSERT_EQ(notes.size(), 64u * 16u);
  for (std::size_t i = 0; i < notes.size(); ++i) ASSERT_EQ(notes[i].tick, kSixteenth * i) << "note " << i;
  const double seconds = static_cast<double>(rendered.wav.frames()) / rendered.wav.rate;
  EXPECT_NEAR(seconds, 64 * 4 * 60 / 133.5, 0.5 / rendered.wav.rate);
  // The last tick (the end of track) is the render's length in the file's
  // time, to the file's grid of 1/240 quarter note.
  const std::uint32_t end = rendered.midi.tracks[0].events.back().tick;
  EXPECT_NEAR(end * 449438e-6 / 480, seconds, 449438e-6 / 480);
  EXPECT_EQ(end, 64u * 4u * 480u);
}

TEST(PelkorHostPlays, TheFileEndsAtTheRendersLengthAndABypassedRenderHasOneEmptyTrack) {
  TempDir folder;
  const Rendered plain = renderAndRead(folder, {"--seconds", "1.5"});
  ASSERT_EQ(plain.midi.tracks.size(), 1u);
  EXPECT_EQ(plain.midi.tracks[0].events.back().metaType, 0x2F);
  EXPECT_EQ(plain.midi.tracks[0].events.back().tick, 1440u) << "1.5 s at 120 BPM";

  const Rendered bypassed = renderAndRead(folder, {"--seconds", "1.5", "--bypass"});
  EXPECT_EQ(bypassed.midi.format, 0);
  ASSERT_EQ(bypassed.midi.tracks.size(), 1u);
  const auto& events = bypassed.midi.tracks[0].events;
  ASSERT_EQ(events.size(), 3u) << "tempo, time signature, end of track";
  EXPECT_EQ(events[0].metaType, 0x51);
  EXPECT_EQ(events[1].metaType, 0x58);
  EXPECT_EQ(events[2].metaType, 0x2F);
  EXPECT_EQ(events[2].tick, 1440u);
}

TEST(PelkorHostPlays, ATailKeepsTheEchoesAfterTheKeysAreUpAndEndsOnSilence) {
  TempDir folder;
  const HostRun run = runHost(folder, {"render", "--seconds", "1", "--tail", "3", "--wav", "three.wav", "--midi", "three.mid"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find(", tail 3.00 s"), std::string::npos) << run.err;
  const Wav three = *readWav(folder.file("three.wav"));
  const long long tailStart = 44128;  // the end of the fixed block that reaches 1 s
  EXPECT_EQ(three.frames(), tailStart + 3 * 44100);
  auto peakFrom = [](const Wav& wav, long long from, long long to) {
    float peak = 0.0f;
    for (long long i = from * wav.channels; i < to * wav.channels; ++i) peak = std::max(peak, std::fabs(wav.samples[i]));
    return 20.0 * std::log10(static_cast<double>(peak));
  };
  EXPECT_GT(peakFrom(three, tailStart + 44100, tailStart + 2 * 44100), -70.0) << "echoes a second after the release";
  const std::vector<FileNote> notes = notesOf(*readMidi(folder.file("three.mid")));
  ASSERT_EQ(notes.size(), 8u) << "no note starts in the tail";
  for (const FileNote& note : notes) EXPECT_LE(*note.endTick, 1u * 960u + 32u) << "every key is up";

  const HostRun longTail = runHost(folder, {"render", "--seconds", "1", "--tail", "60", "--wav", "long.wav"});
  ASSERT_EQ(longTail.status, 0) << longTail.err;
  const Wav ended = *readWav(folder.file("long.wav"));
  EXPECT_LT(ended.frames(), tailStart + 20 * 44100) << "ended on silence, long before 60 s";
  EXPECT_LT(peakFrom(ended, ended.frames() - 22050, ended.frames()), -90.0) << "its last 0.5 s below -90 dBFS";
  EXPECT_GT(peakFrom(ended, ended.frames() - 44100, ended.frames() - 22050), -100.0) << "and no longer than needed";
  const double tail = std::stod(longTail.err.substr(longTail.err.find(", tail ") + 7));
  EXPECT_NEAR(tail, static_cast<double>(ended.frames() - tailStart) / 44100, 0.01);
}

}  // namespace
}  // namespace host_program
