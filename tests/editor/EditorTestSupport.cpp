#include "tests/editor/EditorTestSupport.h"

#include <new>

namespace editor_tests {
namespace {

HvUniClient* constructRecording(void* memory, audioMasterCallback hostCallback) {
  return ::new (memory) RecordingClient(hostCallback);
}

constexpr PlugInFactory kRecordingFactory{sizeof(RecordingClient), &constructRecording};

}  // namespace

const PlugInFactory& recordingClientFactory() { return kRecordingFactory; }

WindowSectionList noSections() { return {}; }

}  // namespace editor_tests
