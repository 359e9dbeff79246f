#pragma once
// What the plug-in's tests share: a fresh settings store with the product
// name set, and an editor object that counts redraw requests and can be
// opened without a window.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "plugin/HvUniClient.h"
#include "plugin/display/PluginEditor.h"
#include "tests/support/EmptySettings.h"

namespace testing_support {

/** An editor object that records its redraw requests and opens on demand. */
class RecordingEditor : public PluginEditor {
 public:
  using PluginEditor::PluginEditor;
  void requestRedraw() override {
    redrawCalls.fetch_add(1);
    PluginEditor::requestRedraw();
  }
  void openWindow() { setOpenFlag(true); }
  void closeWindow() { setOpenFlag(false); }

  std::atomic<int> redrawCalls{0};
};

/**
 * The fixture of the plug-in's model tests: empty settings, plug-ins built
 * with a RecordingEditor (the plain factory is restored afterwards).
 */
class PluginModelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /** A new plug-in without a host. */
  std::unique_ptr<HvUniClient> makePlugin(audioMasterCallback host = nullptr);
  /** The plug-in's editor object as a RecordingEditor. */
  static RecordingEditor& editorOf(HvUniClient& plugin);

 private:
  PluginEditorFactory previousFactory_ = nullptr;
};

/** A command button pressed and released, as the editor sends it: `index` at 0.5, then 0.0. */
void click(HvUniClient& plugin, int index);

/** The words `getChunk` hands the host: the plug-in's session state; empty when it has none. */
std::vector<uint32_t> sessionChunk(HvUniClient& plugin);

/**
 * Runs the rate and tempo set-up once more, which applies the stored records
 * again as a running plug-in has them; their per-pattern values then land in
 * the current pattern's row too, so that a state written now reads back the same.
 */
HvUniClient& settle(HvUniClient& plugin);

/** The steps of `table`'s row `pattern`. */
std::vector<float> laneRow(HvTableXY& table, int pattern);
/** The steps of `line`'s row `pattern`. */
std::vector<float> laneRow(const HvStepLine& line, int pattern);

/**
 * A plug-in at 44.1 kHz and 120 BPM with its 32-sample control tick and the
 * rate set-up run, whose held-note slots a test sets as the input's note
 * records do.
 */
class SequencerPluginTest : public PluginModelTest {
 protected:
  void SetUp() override;

  /** Holds `note` in held-note slot `slot` (0..3), then recomputes the derived values. */
  void press(int slot, float note);
  /** Frees held-note slot `slot`, then recomputes the derived values. */
  void release(int slot);

  std::unique_ptr<HvUniClient> plugin;
};

}  // namespace testing_support
