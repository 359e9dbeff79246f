#include "platform/rtas/RtasTypes.h"

const char* rtasResultText(RtasResult result) {
  switch (result) {
    case kRtasNoError: return "no error";
    case kRtasErrorBadArgument: return "bad argument";
    case kRtasErrorBadControl: return "no such control";
    case kRtasErrorUnknownChunk: return "unknown chunk";
    case kRtasErrorChunkTooSmall: return "chunk record too small";
    case kRtasErrorUnsupported: return "not supported by the host";
    case kRtasErrorMidiNotRegistered: return "not registered with MIDI";
    case kRtasErrorMidiSystem: return "MIDI system failure";
    case kRtasErrorBadBlock: return "bad block length";
    case kRtasErrorNotInitialized: return "effect not initialised";
    case kRtasErrorAlreadyInitialized: return "effect already initialised";
    case kRtasErrorNoGroup: return "no process group";
    case kRtasErrorNotOpen: return "module not open";
    case kRtasErrorNoProcess: return "no process created";
    case kRtasErrorPlugInFault: return "plug-in fault";
    case kRtasErrorNoHostDispatch: return "no host dispatch";
    case kRtasErrorNodeInactive: return "MIDI node not active";
    default: return "unknown error";
  }
}

std::string fourCharText(FourCharCode code) {
  std::string text(4, '?');
  for (int i = 0; i < 4; ++i) {
    const auto byte = static_cast<unsigned char>(code >> (24 - 8 * i));
    if (byte >= 32 && byte <= 126) text[static_cast<std::size_t>(i)] = static_cast<char>(byte);
  }
  return text;
}
