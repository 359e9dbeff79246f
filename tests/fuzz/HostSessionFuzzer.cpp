// A host's session record through the adapter's restore: the record as the
// host hands it over, unchecked (the adapter holds itself to the bytes the
// record has, whatever its size word says), and through the host's checked
// restore. A refused record leaves the instance's session as it was; an
// accepted one, saved again and restored into a second instance, saves the
// same bytes.

#include <cstddef>
#include <cstdint>

#include "host/AdapterIdentity.h"
#include "tests/fuzz/support/HostedSession.h"

namespace {

using fuzz_support::Bytes;
using fuzz_support::HostedSession;
using fuzz_support::require;

void runInput(HostedSession& session, const uint8_t* data, std::size_t size) {
  RtasHostedProcess& target = session.targetAtStart();
  const Bytes record(data, data + size);
  // Even records take the host's checked path, odd ones go to the adapter as they are.
  const bool checked = size % 2 == 0;
  const bool taken = checked ? HostedSession::restore(target, record)
                             : target.setChunkRecord(kSessionChunkId, record) == kRtasNoError;
  if (!taken) {
    require(HostedSession::saves(target, session.start()), "a refused session changes nothing");
    return;
  }
  const Bytes saved = HostedSession::save(target);
  if (saved != session.start()) session.markChanged();
  require(HostedSession::restore(session.second(), saved), "a saved session is taken again");
  require(HostedSession::saves(session.second(), saved), "it saves the same bytes in a second instance");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return fuzz_support::runHostedInput(runInput, data, size);
}
