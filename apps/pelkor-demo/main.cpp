// Small demonstration of the foundation library; replaced by the headless host.
#include <cstdio>

#include "foundation/LibraryGlobals.h"

int main(int argc, char** argv) {
  const ProductInfo info{"1.0.0.000", 4, "Pelkor"};
  initGuiLibrary(&info, 1, 1);
  std::printf("%s %s (chunk format %d), output folder %s\n", getProductName().c_str(),
              getProductVersion().c_str(), getChunkFormatVersion(), argc > 1 ? argv[1] : ".");
  return 0;
}
