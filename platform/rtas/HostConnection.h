#pragma once
// The library's line to the host's audio engine: what the host tells the
// library (sample rate, block mode, transport, whether it takes control
// gestures now) and what the library tells the host (control gestures and
// changes). One per module. The host side (RtasHost) sets it; the library
// reads it on any thread. Tests and hosts also script failures here.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

class CProcess;

/** What happened to a control, as the host learns of it. */
enum class ControlEvent {
  touch,    ///< the plug-in grabbed the control (begin of an edit)
  send,     ///< the plug-in sent a new value while touching it
  release,  ///< the plug-in let go of the control (end of an edit)
  changed,  ///< the library's set-control-value handling stored a value
};

/** One entry of the control log. */
struct ControlLogEntry {
  const CProcess* process;
  ControlEvent event;
  long control;        ///< the control number (from 1)
  std::int32_t value;  ///< the value for send and changed, else 0
  bool operator==(const ControlLogEntry&) const = default;
};

/** The host's transport as the library's transport queries see it; each query can be unsupported. */
struct HostTransportState {
  double tempo = 120.0;               ///< beats per minute
  std::int32_t meterNumerator = 4;
  std::int32_t meterDenominator = 4;
  bool playing = false;
  std::int64_t playingPosition = 0;  ///< samples: the running transport at the start of the block
  std::int64_t stoppedPosition = 0;  ///< samples: where the stopped transport stands
  bool tempoSupported = true;
  bool playStateSupported = true;
  bool meterSupported = true;
  bool playingPositionSupported = true;
  bool stoppedPositionSupported = true;
  bool tickConversionSupported = true;
  bool tickAnswerScripted = false;   ///< the conversion answers tickAnswer whatever it is given
  std::int64_t tickAnswer = 0;
};

/** Failures the host can force; each counts down, one per call that fails. */
struct HostFailureScript {
  int midiRegistration = 0;
  int midiUnregistration = 0;
  int outputNodeActivation = 0;
  int inputNodeActivation = 0;
};

class HostConnection {
 public:
  /** The module's one connection. */
  static HostConnection& get();

  /** Everything back to a newly loaded module's host: 44,100 Hz, fixed blocks, dispatch on, transport at its defaults, no failures, empty log. */
  void reset();

  /** The session's sample rate in Hz (11,025 to 192,000 in practice; whatever the host sets). */
  long sampleRate() const { return sampleRate_.load(); }
  void setSampleRate(long hz) { sampleRate_.store(hz); }

  /** Whether the host allows variable blocks (1 to kRtasLargestBlock frames); otherwise every block is 32 frames. */
  bool variableBlocks() const { return variableBlocks_.load(); }
  void setVariableBlocks(bool allowed) { variableBlocks_.store(allowed); }

  /** Whether the host takes control gestures (touch, send, release) now; without, a post sets the control directly. */
  bool hostDispatch() const { return hostDispatch_.load(); }
  void setHostDispatch(bool available) { hostDispatch_.store(available); }

  /** A copy of the transport. Any thread, without a lock (the audio thread asks); the host changes it between blocks. */
  HostTransportState transport() const;
  void setTransport(const HostTransportState& state);
  /** Moves the running transport `frames` samples on (while it plays). */
  void advanceTransport(long frames);

  /** Counts down one scripted failure from `counter` (a member of the script); true when this call fails. */
  bool takeFailure(int HostFailureScript::*counter);
  /** Replaces the failure script. */
  void setFailures(const HostFailureScript& script);
  HostFailureScript failures() const;

  /** Entries the control log keeps: the newest ones; older ones go, so that a long session's log stays bounded. */
  static constexpr std::size_t kControlLogEntries = 65536;
  /** Appends to the control log. Any thread (takes a lock: the host side is no real-time code). */
  void logControl(const ControlLogEntry& entry);
  /** The newest kControlLogEntries entries at most, oldest first. */
  std::vector<ControlLogEntry> controlLog() const;
  void clearControlLog();

 private:
  HostConnection() = default;
  std::atomic<long> sampleRate_{44100};
  std::atomic<bool> variableBlocks_{false};
  std::atomic<bool> hostDispatch_{true};
  // The transport is read on the audio thread, so it lives in atomics, one
  // per field; the host writes it between blocks.
  std::atomic<double> tempo_{120.0};
  std::atomic<std::int32_t> meterNumerator_{4};
  std::atomic<std::int32_t> meterDenominator_{4};
  std::atomic<bool> playing_{false};
  std::atomic<std::int64_t> playingPosition_{0};
  std::atomic<std::int64_t> stoppedPosition_{0};
  std::atomic<unsigned> supported_{0x3F};  // one bit per query, in the order of HostTransportState
  std::atomic<bool> tickAnswerScripted_{false};
  std::atomic<std::int64_t> tickAnswer_{0};
  mutable std::mutex mutex_;
  HostFailureScript failures_;
  std::deque<ControlLogEntry> log_;
};
