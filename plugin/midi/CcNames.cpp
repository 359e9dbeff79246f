#include "plugin/midi/CcNames.h"

#include "foundation/ControllerNames.h"

namespace {

constexpr int kPanController = 10;

}  // namespace

const char* getCcName(int number) {
  // One unsigned comparison turns away negative numbers and 127 upward alike.
  if (static_cast<unsigned>(number) < static_cast<unsigned>(kControllerNameCount)) return kControllerNames[number];
  return "undefined";
}

bool isPanController(int number) { return number == kPanController; }
