// `pelkor-host screenshot`: the session made as render makes it (with
// --seconds played from bar 1 first), the editor opened headless in the
// adapter's child window, the page and the modulation track chosen, the
// events (the mouse's and MIDI packets for the input) run in order with the
// window's idle passes after each, the
// window drawn through the custom view and written as a PNG; then the port
// is taken away and the session chunk and the parameter values written.

#include <cairo.h>

#include <cstdio>
#include <optional>

#include "apps/pelkor-host/Commands.h"
#include "apps/pelkor-host/EditorWindow.h"
#include "apps/pelkor-host/OutputSet.h"
#include "apps/pelkor-host/RenderOutputs.h"
#include "apps/pelkor-host/Run.h"
#include "platform/gui/vstgui/HeadlessWindow.h"
#include "platform/gui/vstgui/HeadlessWindowMaker.h"
#include "plugin/HvUniClient.h"

namespace pelkor_host {
namespace {

constexpr int kLastParameter = 585;
constexpr int kPageIndex = 518;   // 0 the synthesizer page, 1 the settings page
constexpr int kTrackIndex = 80;   // the selected modulation track, in eighths

// One idle pass of the window, after one block as a host idles between its audio callbacks.
void idlePasses(HostSession& session, int passes) {
  for (int i = 0; i < passes; ++i) {
    session.host().runCycle(kRtasFixedBlock);
    session.process().drainMidiOutput();
    session.process().idleView();
  }
}

void runEvent(HostSession& session, HeadlessWindow& window, const ScreenEvent& event) {
  switch (event.kind) {
    case ScreenEvent::Kind::midi: {
      const auto byte = [&event](std::size_t i) { return i < event.bytes.size() ? event.bytes[i] : std::uint8_t{0}; };
      session.process().deliverMidi(makeMidiPacket(byte(0), byte(1), byte(2)));
      return;
    }
    case ScreenEvent::Kind::click:
      window.press(event.x, event.y, event.buttons);
      window.release(event.x, event.y);
      return;
    case ScreenEvent::Kind::drag: {
      window.press(event.x, event.y, event.buttons);
      int x = event.x;
      int y = event.y;
      while (x != event.toX || y != event.toY) {
        x += x < event.toX ? 1 : x > event.toX ? -1 : 0;
        y += y < event.toY ? 1 : y > event.toY ? -1 : 0;
        window.move(x, y);
      }
      window.release(x, y);
      return;
    }
    case ScreenEvent::Kind::wheel:
      window.wheel(event.x, event.y, static_cast<float>(event.steps), kMouseWheelAxisY, event.buttons);
      return;
  }
}

cairo_status_t writePng(void* closure, const unsigned char* data, unsigned int length) {
  return static_cast<OutputFile*>(closure)->write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

bool writeValues(HvUniClient& plugin, OutputFile& file) {
  for (int index = 0; index <= kLastParameter; ++index) {
    const ControlDescriptor* descriptor = plugin.descriptorOf(index);
    if (descriptor == nullptr) continue;
    char line[160];
    const int length = std::snprintf(line, sizeof line, "%d\t%s\t%.9g\n", index, descriptor->name.c_str(),
                                     static_cast<double>(plugin.storedValue(index)));
    if (length < 0 || !file.write(line, static_cast<std::size_t>(length))) return false;
  }
  return true;
}

}  // namespace

int runScreenshot(const Options& options) {
  HeadlessWindowMaker maker;
  const EditorWindowScope scope(maker);
  Run run(options);
  if (const int status = run.prepare(false); status != kExitDone) return status;
  HostSession& session = run.session();

  OutputSet outputs;
  std::string failure;
  OutputFile* png = outputs.open(std::make_optional(options.pngPath), failure);
  OutputFile* sessionFile = failure.empty() ? outputs.open(options.sessionOut, failure) : nullptr;
  OutputFile* valuesFile = failure.empty() ? outputs.open(options.valuesOut, failure) : nullptr;
  if (!failure.empty()) return fail(failure);

  if (options.seconds) {
    const RenderResult played = renderSession(options, session, run.input(), nullptr);
    if (!played.failure.empty()) return fail(played.failure);
    session.process().drainMidiOutput();
  }
  failure = openEditorWindow(session, "Pelkor");
  if (!failure.empty()) return fail(failure);
  HeadlessWindow* window = HeadlessWindowMaker::headlessWindowOf(editorChildWindow(session));
  HvUniClient& plugin = sessionPlugin(session);
  if (options.page) plugin.setParameter(kPageIndex, *options.page == 1 ? 0.0f : 1.0f);
  if (options.track) plugin.setParameter(kTrackIndex, (static_cast<float>(*options.track) - 0.5f) / 8.0f);
  idlePasses(session, options.idlePasses);
  for (const ScreenEvent& event : options.events) {
    runEvent(session, *window, event);
    idlePasses(session, options.idlePasses);
  }

  session.process().drawView(nullptr);
  cairo_surface_flush(window->surface());
  if (cairo_surface_write_to_png_stream(window->surface(), &writePng, png) != CAIRO_STATUS_SUCCESS) {
    return fail(writeFailure(*png));
  }
  session.process().takePort();

  if (sessionFile != nullptr) {
    failure = writeSessionChunk(session, *sessionFile);
    if (!failure.empty()) return fail(failure);
  }
  if (valuesFile != nullptr && !writeValues(plugin, *valuesFile)) return fail(writeFailure(*valuesFile));
  failure = outputs.finishAll();
  if (!failure.empty()) return fail(failure);
  run.finish();
  return kExitDone;
}

}  // namespace pelkor_host
