// The parameter entry's cases of the lanes: the ten per-step indices and the
// commands of the pitch, velocity, gate and performance groups.

#include "plugin/HvUniClient.h"

void HvUniClient::registerLaneCases(ParameterCaseTable& table) {
  for (int index : {337, 339, 341, 388, 397, 413, 430, 431, 463, 464}) table.perStep(index);

  for (int index = 389; index <= 395; ++index) table.command(index);  // pitch shifts, copy, paste, clear
  table.command(409);  // pitch random
  table.command(410);  // pitch mutate
  for (int index = 414; index <= 420; ++index) table.command(index);  // velocity
  table.command(451);
  table.command(452);
  for (int index = 421; index <= 427; ++index) table.command(index);  // gate
  table.command(455);
  table.command(456);
  for (int index = 522; index <= 526; ++index) table.command(index);  // performance
  table.command(532);
  table.command(533);
}
