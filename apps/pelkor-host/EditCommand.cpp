// `pelkor-host edit`: the editor in a window "Pelkor" on the display, the
// port's native window, as a host shows it. The transport plays from bar 1
// on an audio thread, paced block by block to the wall clock; this
// (user-interface) thread runs the window's events, the view's idle pass
// about every 20 ms and the drawing. Closing the window ends the run; the
// outputs are then written as render writes them.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "apps/pelkor-host/Commands.h"
#include "apps/pelkor-host/EditorWindow.h"
#include "apps/pelkor-host/RenderOutputs.h"
#include "apps/pelkor-host/Run.h"
#include "platform/gui/sdl/SdlWindow.h"
#include "platform/gui/sdl/SdlWindowMaker.h"

namespace pelkor_host {
namespace {

constexpr auto kIdleInterval = std::chrono::milliseconds(20);

// Each block waits for its time on the wall clock; a stop ends the render at the next block.
class WallClockPacer : public RenderPacer {
 public:
  explicit WallClockPacer(long rate) : rate_(static_cast<double>(rate)), start_(std::chrono::steady_clock::now()) {}

  bool beforeBlock(std::int64_t frame) override {
    const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(static_cast<double>(frame) / rate_));
    while (!stopped_.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < due) {
      std::this_thread::sleep_until(std::min(due, std::chrono::steady_clock::now() + std::chrono::milliseconds(5)));
    }
    return !stopped_.load(std::memory_order_relaxed);
  }
  void stop() { stopped_.store(true, std::memory_order_relaxed); }

 private:
  double rate_;
  std::chrono::steady_clock::time_point start_;
  std::atomic<bool> stopped_{false};
};

// A live run lasts until its window closes: at most a day, and with --wav at
// most what a plain WAV file holds (its length is not known beforehand).
Options liveOptions(const Options& typed) {
  Options options = typed;
  double seconds = kLongestRender;
  if (options.wavPath) {
    const double bytesPerSecond = 2.0 * (options.pcm24 ? 3.0 : 4.0) * static_cast<double>(options.rate);
    seconds = std::min(seconds, std::floor(static_cast<double>(kLargestPlainWavData) / bytesPerSecond));
  }
  options.seconds = seconds;
  return options;
}

}  // namespace

int runEdit(const Options& typed) {
  const Options options = liveOptions(typed);
  SdlWindowMaker maker;
  const EditorWindowScope scope(maker);
  Run run(options);
  if (const int status = run.prepare(false); status != kExitDone) return status;
  HostSession& session = run.session();

  std::string failure = openEditorWindow(session, "Pelkor");
  SdlWindow* window = SdlWindowMaker::sdlWindowOf(session.process().portWindow());
  if (window == nullptr) {
    return fail(maker.failure().empty() ? "no window on a display" : maker.failure());
  }
  if (!failure.empty()) return fail(failure);
  RenderOutputs outputs;
  if (const int status = outputs.open(options, session); status != kExitDone) return status;

  WallClockPacer pacer(options.rate);
  RenderResult result;
  std::atomic<bool> rendered{false};
  std::thread audio([&] {
    result = renderSession(options, session, run.input(), outputs.wav(), &pacer);
    rendered.store(true);
  });
  while (!rendered.load() && window->processEvents()) {
    session.process().idleView();
    std::this_thread::sleep_for(kIdleInterval);
  }
  pacer.stop();
  audio.join();
  session.process().takePort();

  const int status = outputs.complete(options, session, result);
  if (status == kExitDone) run.finish();
  return status;
}

}  // namespace pelkor_host
