#include "foundation/ControllerNames.h"

const char* getControllerName(int number) {
  switch (number) {
    case -3:
      return "Programmchange";
    case -2:
      return "Pitchbend";
    case -1:
      return "Aftertouch";
    default:
      break;
  }
  if (number >= 0 && number < kControllerNameCount) return kControllerNames[number];
  return "undefined";
}
