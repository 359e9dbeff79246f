#include "tests/fuzz/support/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/HvChunk.h"
#include "foundation/LibraryGlobals.h"
#include "plugin/HvUniClient.h"
#include "platform/win/UserInteraction.h"

namespace fuzz_support {

namespace {

std::filesystem::path& scratchRoot() {
  static std::filesystem::path root;
  return root;
}

void removeScratch() {
  std::error_code ignored;
  if (!scratchRoot().empty()) std::filesystem::remove_all(scratchRoot(), ignored);
}

// Answers every box OK (an OK-only box) or cancel and every selection
// cancel, as the default handler does, without writing each to stderr: a
// fuzz run meets refusal messages by the thousand.
class QuietInteraction : public win::UserInteractionHandler {
 public:
  int messageBox(const std::string&, const std::string&, int style) override {
    return style == win::kBoxOk ? win::kAnswerOk : win::kAnswerCancel;
  }
  std::optional<std::string> selectFile(const win::FileSelectionRequest&) override { return std::nullopt; }
};

Bytes bytesOf(const HvChunk& chunk) {
  const auto* first = reinterpret_cast<const uint8_t*>(chunk.words());
  if (first == nullptr) return {};
  return Bytes(first, first + static_cast<std::size_t>(chunk.cursor()) * 4);
}

}  // namespace

void startIsolated() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/pelkor-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) fail("a scratch folder can be made");
  scratchRoot() = pattern;
  std::atexit(removeScratch);
  for (const char* sub : {"config", "home", "xdg-config", "tmp", "files"}) {
    std::filesystem::create_directories(scratchRoot() / sub);
  }
  setenv("PELKOR_CONFIG_DIR", (scratchRoot() / "config").c_str(), 1);
  setenv("HOME", (scratchRoot() / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (scratchRoot() / "xdg-config").c_str(), 1);
  setenv("TMPDIR", (scratchRoot() / "tmp").c_str(), 1);

  static QuietInteraction quiet;
  win::setUserInteractionHandler(&quiet);
  static const ProductInfo product{"1.0.0.000", 4, "Pelkor"};
  initGuiLibrary(&product, 1, 1);
}

std::string scratchFile(const std::string& name) { return (scratchRoot() / "files" / name).string(); }

std::unique_ptr<HvUniClient> makeRestoringPlugin() {
  auto plugin = std::make_unique<HvUniClient>(nullptr);
  plugin->hostIsMaker.store(true);
  return plugin;
}

VstInt32 restoreSession(HvUniClient& plugin, const Bytes& state) {
  return plugin.setChunk(const_cast<uint8_t*>(state.data()), static_cast<VstInt32>(state.size()));
}

bool readSession(HvUniClient& plugin, const Bytes& state) {
  HvChunk chunk;
  chunk.attachExternal(state.data(), static_cast<int32_t>(state.size() / 4));
  return plugin.readStateChunk(&chunk, 0, true, true, false, false);
}

RestorablePlugin::RestorablePlugin() : plugin_(makeRestoringPlugin()) {}
RestorablePlugin::~RestorablePlugin() = default;

HvUniClient& RestorablePlugin::atStart(const Bytes& start) {
  if (!changed_) return *plugin_;
  require(readSession(*plugin_, start), "the start state is accepted again");
  if (checkedStart_ != start) {
    require(writesSessionState(*plugin_, start), "the start state restores to itself");
    checkedStart_ = start;
  }
  changed_ = false;
  return *plugin_;
}

Bytes sessionState(HvUniClient& plugin) {
  void* data = nullptr;
  const VstInt32 size = plugin.getChunk(&data);
  require(size > 0 && data != nullptr, "a plug-in always writes its session state");
  const auto* first = static_cast<const uint8_t*>(data);
  return Bytes(first, first + size);
}

bool writesSessionState(HvUniClient& plugin, const Bytes& expected) {
  void* data = nullptr;
  const VstInt32 size = plugin.getChunk(&data);
  require(size > 0 && data != nullptr, "a plug-in always writes its session state");
  return static_cast<std::size_t>(size) == expected.size() && std::memcmp(data, expected.data(), expected.size()) == 0;
}

Bytes stateImage(HvUniClient& plugin, int bank) {
  HvChunk chunk;
  require(plugin.writeStateChunk(&chunk, bank), "a plug-in always writes its state");
  return bytesOf(chunk);
}

Bytes controllerMapImage(const HvUniClient& plugin) {
  HvChunk chunk;
  const bool written = chunk.writeInTwoPasses([&plugin](HvChunk& c) {
    c.writeHeader();
    plugin.writeCcMap(&c);
  });
  require(written, "a plug-in always writes its controller map");
  return bytesOf(chunk);
}

void editEveryKindOfState(HvUniClient& plugin) {
  plugin.setParameter(0, 0.75f);   // root key, per pattern
  plugin.setParameter(17, 0.25f);  // synthesizer level
  plugin.setParameter(486, 0.5f);  // a per-user value
  plugin.patternParameters.setValue(5, 8, 0.3f);
  require(plugin.assignMidiController(7, {12, 0}), "controller 7 takes a binding");
  require(plugin.assignMidiController(7, {330, 2}), "controller 7 takes a second binding");
  require(plugin.assignMidiController(64, {17, 0}), "controller 64 takes a binding");
  plugin.presetNames = {"Pad", "Bass"};
}

bool writeBytes(const std::string& path, const uint8_t* bytes, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  return static_cast<bool>(out.flush());
}

Bytes readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void fail(const char* rule) {
  std::fprintf(stderr, "fuzz check failed: %s\n", rule);
  std::abort();
}

}  // namespace fuzz_support
