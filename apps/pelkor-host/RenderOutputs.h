#pragma once
// The outputs of a render (WAV, MIDI file, session chunk), shared by render
// and edit: opened before the first block, written after the last, and put
// in place only when every write, flush and close succeeded.

#include <memory>

#include "apps/pelkor-host/CommandLine.h"
#include "apps/pelkor-host/HostSession.h"
#include "apps/pelkor-host/OutputSet.h"
#include "apps/pelkor-host/Render.h"
#include "apps/pelkor-host/WavFile.h"

namespace pelkor_host {

class RenderOutputs {
 public:
  RenderOutputs() = default;
  ~RenderOutputs();
  RenderOutputs(const RenderOutputs&) = delete;
  RenderOutputs& operator=(const RenderOutputs&) = delete;

  /** Opens the outputs the options name; kExitDone, or the status of a failure already told. */
  int open(const Options& options, HostSession& session);
  /** The WAV writer the render streams into (null without --wav). */
  WavWriter* wav() const { return wav_.get(); }
  /**
   * After the render: the MIDI file, the session chunk, then every output
   * put in place, and the summary unless quiet. kExitDone, or the status of
   * a failure already told (a failed render's included).
   */
  int complete(const Options& options, HostSession& session, const RenderResult& result);

 private:
  OutputSet outputs_;
  OutputFile* wavFile_ = nullptr;
  OutputFile* midiFile_ = nullptr;
  OutputFile* sessionFile_ = nullptr;
  std::unique_ptr<WavWriter> wav_;
};

/** The instance's session chunk written into `file`; empty, or "PATH: reason". */
std::string writeSessionChunk(HostSession& session, OutputFile& file);

}  // namespace pelkor_host
