// The parameter entry's cases of the synthesizer and delay host parameters
// 17..35: the engine reads their normalised values; pan and wave keep a
// quantised value.

#include "plugin/HvUniClient.h"

void HvUniClient::registerSynthCases(ParameterCaseTable& table) {
  for (int index = 17; index <= 35; ++index) table.plain(index);
  // Pan in steps of 1/1000: the floats just below 1000 and nearest 0.001.
  table.quantised(18, 999.9999389648438f, 0.0010000000474974513f);
  table.quantised(19, 100.0f, 0.01f);  // wave in hundredths
}
