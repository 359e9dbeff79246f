#include "platform/rtas/CEffectMIDITransport.h"

#include <cmath>

#include "platform/rtas/HostConnection.h"

CEffectMIDITransport::CEffectMIDITransport(CEffectProcessMIDI* owner) : owner_(owner) {}

CEffectMIDITransport::~CEffectMIDITransport() = default;

RtasResult CEffectMIDITransport::getCurrentTempo(double* bpm) const {
  if (bpm == nullptr) return kRtasErrorBadArgument;
  const HostTransportState transport = HostConnection::get().transport();
  if (!transport.tempoSupported) return kRtasErrorUnsupported;
  *bpm = transport.tempo;
  return kRtasNoError;
}

RtasResult CEffectMIDITransport::isTransportPlaying(bool* playing) const {
  if (playing == nullptr) return kRtasErrorBadArgument;
  const HostTransportState transport = HostConnection::get().transport();
  if (!transport.playStateSupported) return kRtasErrorUnsupported;
  *playing = transport.playing;
  return kRtasNoError;
}

RtasResult CEffectMIDITransport::getCurrentMeter(std::int32_t* numerator, std::int32_t* denominator) const {
  if (numerator == nullptr || denominator == nullptr) return kRtasErrorBadArgument;
  const HostTransportState transport = HostConnection::get().transport();
  if (!transport.meterSupported) return kRtasErrorUnsupported;
  *numerator = transport.meterNumerator;
  *denominator = transport.meterDenominator;
  return kRtasNoError;
}

RtasResult CEffectMIDITransport::getPlayingPosition(std::int64_t* samples) const {
  if (samples == nullptr) return kRtasErrorBadArgument;
  const HostTransportState transport = HostConnection::get().transport();
  if (!transport.playingPositionSupported) return kRtasErrorUnsupported;
  *samples = transport.playingPosition;
  return kRtasNoError;
}

RtasResult CEffectMIDITransport::getStoppedPosition(std::int64_t* samples) const {
  if (samples == nullptr) return kRtasErrorBadArgument;
  const HostTransportState transport = HostConnection::get().transport();
  if (!transport.stoppedPositionSupported) return kRtasErrorUnsupported;
  *samples = transport.stoppedPosition;
  return kRtasNoError;
}

RtasResult CEffectMIDITransport::convertSamplesToTicks(std::int64_t samples, std::int64_t* ticks) const {
  if (ticks == nullptr) return kRtasErrorBadArgument;
  HostConnection& host = HostConnection::get();
  const HostTransportState transport = host.transport();
  if (!transport.tickConversionSupported) return kRtasErrorUnsupported;
  if (transport.tickAnswerScripted) {
    *ticks = transport.tickAnswer;
    return kRtasNoError;
  }
  const long rate = host.sampleRate();
  if (rate <= 0 || !(transport.tempo > 0.0) || !std::isfinite(transport.tempo)) return kRtasErrorUnsupported;
  // quarters = samples / rate x tempo / 60, in long double so that whole
  // beats at whole-number tempos come out exact.
  const long double quarters = static_cast<long double>(samples) * transport.tempo / (60.0L * rate);
  const long double exact = quarters * kTicksPerQuarter;
  if (!(std::fabs(exact) < 9.2e18L)) return kRtasErrorUnsupported;
  *ticks = std::llround(exact);
  return kRtasNoError;
}
