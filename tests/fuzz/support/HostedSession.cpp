#include "tests/fuzz/support/HostedSession.h"

#include <cstring>
#include <string>
#include <utility>

#include "host/HvRTASWrapperProcess.h"
#include "platform/rtas/SessionChunkRecord.h"
#include "plugin/HvUniClient.h"

#include "host/AdapterIdentity.h"

namespace fuzz_support {

HostedSession::HostedSession() {
  require(host_.open() == kRtasNoError, "the module opens");
  target_ = host_.createInitializedProcess(kStereoTypeId);
  second_ = host_.createInitializedProcess(kStereoTypeId);
  require(target_ != nullptr && second_ != nullptr, "two instances are made");
  start_ = save(*target_);
}

HostedSession::~HostedSession() = default;

Bytes HostedSession::save(RtasHostedProcess& process) {
  const ChunkSave saved = process.saveChunk(kSessionChunkId);
  require(static_cast<bool>(saved), "an instance always saves its session");
  return saved.record;
}

namespace {

/** The plug-in's state behind `process`'s adapter, in place: its bytes until the plug-in writes again. */
HvUniClient& plugInOf(RtasHostedProcess& process) {
  auto* wrapper = dynamic_cast<HvRTASWrapperProcess*>(process.process());
  HvUniClient* plugIn = wrapper != nullptr ? wrapper->plugIn() : nullptr;
  require(plugIn != nullptr, "an instance has its plug-in");
  return *plugIn;
}

std::pair<const uint8_t*, std::size_t> plugInState(RtasHostedProcess& process) {
  void* data = nullptr;
  const VstInt32 size = plugInOf(process).getChunk(&data);
  require(size > 0 && data != nullptr, "a plug-in always writes its state");
  return {static_cast<const uint8_t*>(data), static_cast<std::size_t>(size)};
}

}  // namespace

Bytes HostedSession::record(RtasHostedProcess& process) {
  const auto [data, size] = plugInState(process);
  Bytes record(SessionChunkRecord::kHeaderBytes + size);
  SessionChunkRecord frame(record.data(), record.size());
  frame.writeHeader(kSessionChunkId, static_cast<uint32_t>(record.size()));
  std::memcpy(record.data() + SessionChunkRecord::kHeaderBytes, data, size);
  return record;
}

bool HostedSession::saves(RtasHostedProcess& process, const Bytes& expected) {
  constexpr std::size_t header = SessionChunkRecord::kHeaderBytes;
  require(expected.size() >= header, "a record has its header");
  const auto [data, size] = plugInState(process);
  return size + header == expected.size() && std::memcmp(data, expected.data() + header, size) == 0;
}

bool HostedSession::restore(RtasHostedProcess& process, const Bytes& record) {
  return process.restoreChunk(kSessionChunkId, record).empty();
}

bool HostedSession::readInto(RtasHostedProcess& process, const Bytes& record) {
  constexpr std::size_t header = SessionChunkRecord::kHeaderBytes;
  if (record.size() <= header) return false;
  const Bytes state(record.begin() + header, record.end());
  return readSession(plugInOf(process), state);
}

RtasHostedProcess& HostedSession::targetAtStart() {
  if (changed_) {
    require(readInto(*target_, start_), "the start session is taken again");
    changed_ = false;
  }
  return *target_;
}

int runHostedInput(void (*run)(HostedSession& session, const uint8_t* data, std::size_t size), const uint8_t* data,
                   std::size_t size) {
  static HostedSession* session = new HostedSession;
  run(*session, data, size);
  session->host().clearControlLog();
  return 0;
}

}  // namespace fuzz_support
