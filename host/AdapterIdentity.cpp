#include "host/AdapterIdentity.h"

std::string makeEffectNames() {
  const std::string name = kAdapterProductName;
  return name + "\n" + name + "\n" + name.substr(0, 4);
}
