#include "tests/apps/pelkor-host/HostProgram.h"

#include <sndfile.h>
#include <sys/wait.h>

#include <cstdlib>

namespace host_program {

namespace {

std::string quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

HostRun runHost(const testing_support::TempDir& folder, const std::vector<std::string>& arguments) {
  std::string command = "cd " + quoted(folder.path().string()) + " && " + quoted(PELKOR_HOST_PROGRAM);
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  const std::string out = folder.file(".stdout");
  const std::string err = folder.file(".stderr");
  command += " >" + quoted(out) + " 2>" + quoted(err) + " </dev/null";
  const int raw = std::system(command.c_str());
  HostRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = testing_support::readFile(out);
  run.err = testing_support::readFile(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return run;
}

std::optional<Wav> readWav(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) return std::nullopt;
  Wav wav;
  wav.channels = info.channels;
  wav.rate = info.samplerate;
  wav.format = info.format;
  wav.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
  const sf_count_t read = sf_readf_float(file, wav.samples.data(), info.frames);
  sf_close(file);
  if (read != info.frames) return std::nullopt;
  return wav;
}

std::optional<testing_support::SmfFile> readMidi(const std::string& path) {
  return testing_support::parseSmf(testing_support::readFile(path));
}

}  // namespace host_program
