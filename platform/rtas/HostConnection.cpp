#include "platform/rtas/HostConnection.h"

HostConnection& HostConnection::get() {
  static HostConnection connection;
  return connection;
}

void HostConnection::reset() {
  sampleRate_.store(44100);
  variableBlocks_.store(false);
  hostDispatch_.store(true);
  setTransport({});
  std::lock_guard lock(mutex_);
  failures_ = {};
  log_.clear();
}

HostTransportState HostConnection::transport() const {
  HostTransportState state;
  state.tempo = tempo_.load();
  state.meterNumerator = meterNumerator_.load();
  state.meterDenominator = meterDenominator_.load();
  state.playing = playing_.load();
  state.playingPosition = playingPosition_.load();
  state.stoppedPosition = stoppedPosition_.load();
  const unsigned supported = supported_.load();
  state.tempoSupported = (supported & 0x01) != 0;
  state.playStateSupported = (supported & 0x02) != 0;
  state.meterSupported = (supported & 0x04) != 0;
  state.playingPositionSupported = (supported & 0x08) != 0;
  state.stoppedPositionSupported = (supported & 0x10) != 0;
  state.tickConversionSupported = (supported & 0x20) != 0;
  state.tickAnswerScripted = tickAnswerScripted_.load();
  state.tickAnswer = tickAnswer_.load();
  return state;
}

void HostConnection::setTransport(const HostTransportState& state) {
  tempo_.store(state.tempo);
  meterNumerator_.store(state.meterNumerator);
  meterDenominator_.store(state.meterDenominator);
  playing_.store(state.playing);
  playingPosition_.store(state.playingPosition);
  stoppedPosition_.store(state.stoppedPosition);
  supported_.store((state.tempoSupported ? 0x01u : 0u) | (state.playStateSupported ? 0x02u : 0u) |
                   (state.meterSupported ? 0x04u : 0u) | (state.playingPositionSupported ? 0x08u : 0u) |
                   (state.stoppedPositionSupported ? 0x10u : 0u) | (state.tickConversionSupported ? 0x20u : 0u));
  tickAnswerScripted_.store(state.tickAnswerScripted);
  tickAnswer_.store(state.tickAnswer);
}

void HostConnection::advanceTransport(long frames) {
  if (playing_.load()) playingPosition_.fetch_add(frames);
}

bool HostConnection::takeFailure(int HostFailureScript::*counter) {
  std::lock_guard lock(mutex_);
  int& left = failures_.*counter;
  if (left <= 0) return false;
  --left;
  return true;
}

void HostConnection::setFailures(const HostFailureScript& script) {
  std::lock_guard lock(mutex_);
  failures_ = script;
}

HostFailureScript HostConnection::failures() const {
  std::lock_guard lock(mutex_);
  return failures_;
}

void HostConnection::logControl(const ControlLogEntry& entry) {
  std::lock_guard lock(mutex_);
  if (log_.size() == kControlLogEntries) log_.pop_front();
  log_.push_back(entry);
}

std::vector<ControlLogEntry> HostConnection::controlLog() const {
  std::lock_guard lock(mutex_);
  return {log_.begin(), log_.end()};
}

void HostConnection::clearControlLog() {
  std::lock_guard lock(mutex_);
  log_.clear();
}
