// Small demonstration of the foundation library (the headless host takes its
// place): writes a chunk file and a setting into the demo folder given as the
// first argument, reads both back and prints them. The settings store is a
// folder inside the demo folder unless PELKOR_CONFIG_DIR is already set, so
// the demo never touches the user's own settings.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "foundation/HvChunk.h"
#include "foundation/HvFileio.h"
#include "foundation/LibraryGlobals.h"
#include "foundation/RegistryKey.h"
#include "platform/win/Registry.h"

namespace {

const char kPatternName[] = "Pelkor demo pattern";
constexpr int32_t kSteps = 32;
constexpr float kSwing = 0.75f;
const char kSettingText[] = "demo/presets/";
constexpr int kSettingNumber = 42;

int fail(const char* what) {
  std::fprintf(stderr, "pelkor-demo: %s\n", what);
  return 1;
}

bool writeDemoChunk(const std::string& path) {
  HvChunk chunk;
  const bool stored = chunk.writeInTwoPasses([](HvChunk& c) {
    c.writeHeader();
    c.writeInt(kSteps);
    c.writeFloat(kSwing);
    c.writeString(kPatternName);
  });
  return stored && writeFileBytes(path.c_str(), chunk.words(), chunk.cursor() * 4);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : "demo";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return fail("cannot create the demo folder");

  // Settings go to the demo folder unless the caller chose a store.
  const bool ownStore = std::getenv("PELKOR_CONFIG_DIR") == nullptr;
  if (ownStore) {
    const std::filesystem::path store = std::filesystem::absolute(folder / "settings", error);
    if (error || setenv("PELKOR_CONFIG_DIR", store.c_str(), 1) != 0) return fail("cannot set PELKOR_CONFIG_DIR");
  }

  const ProductInfo info{"1.0.0.000", 4, "Pelkor"};
  initGuiLibrary(&info, 1, 1);
  std::printf("%s %s, chunk format %d\n", getProductName().c_str(), getProductVersion().c_str(),
              getChunkFormatVersion());

  const std::string chunkPath = (folder / "demo.hve").string();
  if (!writeDemoChunk(chunkPath)) return fail("cannot write the chunk file");
  HvChunk loaded;
  if (!loaded.loadFile(chunkPath.c_str())) return fail("cannot read the chunk file back");
  const int32_t steps = loaded.readInt();
  const float swing = loaded.readFloat();
  const std::optional<std::string> name = loaded.readString();
  if (loaded.hasOverrun() || !name) return fail("the chunk file's payload is short");
  std::printf("chunk file %s\n", chunkPath.c_str());
  std::printf("  header: length %d, version %d, tempo %.1f, sample rate %.1f, magic %d\n", loaded.size,
              loaded.version, static_cast<double>(loaded.tempo), static_cast<double>(loaded.sampleRate),
              loaded.magic);
  std::printf("  read back: steps %d, swing %.2f, name \"%s\"\n", steps, static_cast<double>(swing), name->c_str());

  {
    RegistryKey key(getProductName().c_str());
    if (!key.writeString("demo path", kSettingText) || !key.writeDword("demo number", kSettingNumber)) {
      return fail("cannot write the settings");
    }
  }
  RegistryKey key(getProductName().c_str());
  std::string text;
  int number = 0;
  if (!key.readString("demo path", text) || !key.readDword("demo number", &number)) {
    return fail("cannot read the settings back");
  }
  std::printf("settings store %s (%s)\n", win::settingsFolder().c_str(),
              ownStore ? "inside the demo folder; your own settings are not touched" : "PELKOR_CONFIG_DIR as set");
  std::printf("  read back: \"demo path\" = \"%s\", \"demo number\" = %d\n", text.c_str(), number);
  return 0;
}
