#pragma once
// One line of a test view's event log: "<name> <event> <x>,<y> <buttons>".

#include <string>

#include "platform/gui/vstgui/CPoint.h"

namespace testing_support {

inline std::string viewEventLine(const std::string& name, const char* event, const CPoint& where, long buttons) {
  return name + " " + event + " " + std::to_string(where.x) + "," + std::to_string(where.y) + " " +
         std::to_string(buttons);
}

}  // namespace testing_support
