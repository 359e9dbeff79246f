#include "tests/apps/pelkor-host/HostProgram.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "tests/support/ProgramRun.h"

namespace host_program {

std::string sameBytes(const std::string& a, const std::string& b) {
  if (a == b) return "same";
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return std::to_string(a.size()) + " and " + std::to_string(b.size()) + " bytes, first difference at " +
         std::to_string(at);
}

HostRun runHost(const testing_support::TempDir& folder, const std::vector<std::string>& arguments,
                const std::string& shellPrefix) {
  const testing_support::ProgramRun run =
      testing_support::runProgram(PELKOR_HOST_PROGRAM, folder, arguments, shellPrefix);
  return {run.status, run.out, run.err};
}

std::optional<testing_support::SmfFile> readMidi(const std::string& path) {
  return testing_support::parseSmf(testing_support::readFile(path));
}

Rendered renderAndRead(const testing_support::TempDir& folder, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"render", "--quiet", "--wav", "out.wav", "--midi", "out.mid"});
  const HostRun run = runHost(folder, arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  Rendered rendered;
  if (const auto wav = readWav(folder.file("out.wav"))) rendered.wav = *wav;
  if (const auto midi = readMidi(folder.file("out.mid"))) rendered.midi = *midi;
  rendered.midiBytes = testing_support::readFile(folder.file("out.mid"));
  return rendered;
}

double peakDbfs(const Wav& wav) {
  float peak = 0.0f;
  for (float s : wav.samples) peak = std::max(peak, std::fabs(s));
  return 20.0 * std::log10(static_cast<double>(peak));
}

std::vector<FileNote> notesOf(const testing_support::SmfFile& file) {
  std::vector<FileNote> notes;
  for (const testing_support::SmfTrack& track : file.tracks) {
    const std::size_t first = notes.size();
    for (const std::vector<std::uint32_t>& m : testing_support::channelMessages(track)) {
      const std::uint32_t kind = m[1] & 0xF0;
      const int channel = static_cast<int>(m[1] & 0x0F);
      if (kind == 0x90 && m[3] != 0) {
        notes.push_back({m[0], channel, static_cast<int>(m[2]), static_cast<int>(m[3]), std::nullopt});
      } else if (kind == 0x80 || kind == 0x90) {
        const auto open = std::find_if(notes.begin() + static_cast<std::ptrdiff_t>(first), notes.end(), [&](const FileNote& n) {
          return !n.endTick && n.channel == channel && n.key == static_cast<int>(m[2]);
        });
        if (open != notes.end()) open->endTick = m[0];
      }
    }
  }
  std::stable_sort(notes.begin(), notes.end(), [](const FileNote& a, const FileNote& b) { return a.tick < b.tick; });
  return notes;
}

std::vector<std::uint32_t> tempoEvents(const testing_support::SmfFile& file) {
  std::vector<std::uint32_t> tempos;
  for (const testing_support::SmfTrack& track : file.tracks) {
    for (const testing_support::SmfEvent& event : track.events) {
      if (event.status == 0xFF && event.metaType == 0x51 && event.data.size() == 3) {
        tempos.push_back(static_cast<std::uint32_t>(event.data[0]) << 16 | event.data[1] << 8 | event.data[2]);
      }
    }
  }
  return tempos;
}

}  // namespace host_program
