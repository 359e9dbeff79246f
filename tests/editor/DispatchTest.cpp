// The control dispatch: every row of the table and the default, with
// synthetic controls reporting to the editor of a recording plug-in under
// the adapter; the host's control log shows what reached it as automation.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/DispatchTable.h"
#include "platform/rtas/HostConnection.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/EditorRig.h"

namespace editor_tests {
namespace {

using testing_support::EditorRig;

class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    rig = std::make_unique<EditorRig>(noSections(), &recordingClientFactory());
    client = &dynamic_cast<RecordingClient&>(rig->plugin());
  }
  void TearDown() override {
    for (ReportingControl* control : controls) control->forget();
    rig.reset();
  }

  ReportingControl* control(long tag) {
    controls.push_back(new ReportingControl(&rig->editor(), tag, rig->frame()));
    return controls.back();
  }
  /** The calls the plug-in got while `control` reported `value`. */
  std::vector<ParameterCall> callsOfReport(ReportingControl* reporting, float value) {
    client->calls.clear();
    client->recording = true;
    reporting->report(value);
    client->recording = false;
    return client->calls;
  }
  /** The host controls that saw a value sent while `control` reported. */
  std::vector<long> automatedControls(ReportingControl* reporting, float value) {
    HostConnection::get().clearControlLog();
    reporting->report(value);
    std::vector<long> sent;
    for (const ControlLogEntry& entry : HostConnection::get().controlLog()) {
      if (entry.event == ControlEvent::send) sent.push_back(entry.control);
    }
    return sent;
  }

  std::unique_ptr<EditorRig> rig;
  RecordingClient* client = nullptr;
  std::vector<ReportingControl*> controls;
};

TEST_F(Dispatch, EveryRowSendsItsScaledValueThroughItsCall) {
  std::size_t low = 0;
  std::size_t high = 0;
  for (std::size_t i = 0; i < dispatchRowCount(); ++i) {
    const DispatchRow& row = dispatchRows()[i];
    (row.tag <= 456 ? low : high) += 1;
    if (row.rule == DispatchRule::command || row.rule == DispatchRule::mouseArea) continue;
    SCOPED_TRACE(row.tag);
    ReportingControl* reporting = control(row.tag);
    // The dispatch's call comes first; the plug-in's own follow-ups (369 to
    // 367, 517 to 518, ...) after it.
    const auto calls = callsOfReport(reporting, 1.0f);
    ASSERT_GE(calls.size(), 1u);
    EXPECT_EQ(calls[0], (ParameterCall{row.tag < 46, static_cast<VstInt32>(row.tag), static_cast<float>(row.scale)}));
    EXPECT_EQ(row.rule == DispatchRule::automated, row.tag < 46);
    EXPECT_EQ(reporting->redraws, 1);
  }
  EXPECT_EQ(low, 207u);
  EXPECT_EQ(high, 33u);
  for (long tag = 0; tag < 46; ++tag) EXPECT_NE(findDispatchRow(tag), nullptr) << "every host parameter has a row";
}

TEST_F(Dispatch, TheRulesConstants) {
  struct Case {
    long tag;
    float reported;
    ParameterCall sent;
  };
  const Case cases[] = {
      {0, 0.7f, {true, 0, 0.7f}},                    // a knob
      {1, 33.0f, {true, 1, 0.97091824f}},            // the scale menu's last entry
      {5, 1.0f, {true, 5, 0.5f}},                    // a push button, pressed
      {5, 0.0f, {true, 5, 0.0f}},                    // and released
      {325, 2.0f, {false, 325, 0.6666667f}},         // three states
      {353, 1.0f, {false, 353, 0.16667667f}},        // six entries
      {330, 1.0f, {false, 330, 0.10001f}},           // ten entries
      {1, 1.0f, {true, 1, 0.029421765f}},            // thirty-four
      {48, 1.0f, {false, 48, 0.0077023078f}},        // a hundred and thirty
      {88, 1.0f, {false, 88, 0.5f}},                 // track 1's clear button
      {89, 0.25f, {false, 89, 0.25f}},               // its lane view
      {118, 1.0f, {false, 118, 0.5f}},               // track 2's clear button
      {110, 0.25f, {false, 110, 0.25f}},             // its lane view
      {319, 1.0f, {false, 319, 1.0f}},               // the play button has no row
      {264, 0.3f, {false, 264, 0.3f}},               // a loop zone
      {466 + 1, 1.0f, {false, 467, 1.0f}},           // no row: the default
      {460, 0.4f, {false, 460, 0.4f}},               // between the two ranges
      {586, 0.4f, {false, 586, 0.4f}},               // beyond the plug-in's indices
      {-1, 0.4f, {false, -1, 0.4f}},
      {1000000, 1.0f, {false, 1000000, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const auto calls = callsOfReport(control(c.tag), c.reported);
    ASSERT_GE(calls.size(), 1u);
    EXPECT_EQ(calls[0], c.sent);
  }
}

TEST_F(Dispatch, OnlyHostParametersReachTheHostAsAutomation) {
  for (long tag = 0; tag < 46; ++tag) {
    EXPECT_EQ(automatedControls(control(tag), 1.0f), std::vector<long>{tag + 2}) << tag;
  }
  for (long tag : {46L, 48L, 80L, 319L, 330L, 517L, 585L, 586L, -1L}) {
    EXPECT_TRUE(automatedControls(control(tag), 1.0f).empty()) << tag;
  }
}

TEST_F(Dispatch, TagsOutsideThePluginsIndicesOnlyRedraw) {
  for (long tag : {586L, 1000000L, -1L, -586L}) {
    SCOPED_TRACE(tag);
    ReportingControl* reporting = control(tag);
    const float before = rig->plugin().storedValue(static_cast<int>(tag));
    reporting->report(0.9f);
    EXPECT_EQ(rig->plugin().storedValue(static_cast<int>(tag)), before);
    EXPECT_EQ(reporting->redraws, 1);
  }
}

}  // namespace
}  // namespace editor_tests
