// The set-up every fuzz target runs once before its first input.

#include "tests/fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::startIsolated();
  return 0;
}
