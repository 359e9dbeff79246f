#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "foundation/HvBPMChangeInterface.h"
#include "foundation/HvSystemInfo.h"
#include "foundation/RegisteredBufferList.h"

namespace {

TEST(RegisteredBufferList, AddAppendsAndRemoveErasesTheFirstMatch) {
  std::array<float, 8> a{};
  std::array<float, 4> b{};
  RegisteredBufferList list;
  list.add(a.data(), sizeof a);
  list.add(b.data(), sizeof b);
  list.add(a.data(), 12);
  ASSERT_EQ(list.size(), 3u);

  list.remove(a.data());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.entries()[0].start, b.data());
  EXPECT_EQ(list.entries()[1].start, a.data());
  EXPECT_EQ(list.entries()[1].bytes, 12u);

  int unlisted = 0;
  list.remove(&unlisted);
  EXPECT_EQ(list.size(), 2u);
}

TEST(RegisteredBufferList, ZeroAllClearsExactlyTheListedBytes) {
  std::array<float, 8> a;
  std::array<float, 8> b;
  a.fill(1.0f);
  b.fill(2.0f);
  RegisteredBufferList list;
  list.add(a.data(), 4 * sizeof(float));
  list.add(b.data(), sizeof b);
  EXPECT_EQ(list.zeroAll(), 12 * sizeof(float));
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(a[i], i < 4 ? 0.0f : 1.0f) << i;
    EXPECT_EQ(b[i], 0.0f) << i;
  }
  EXPECT_EQ(RegisteredBufferList().zeroAll(), 0u);
}

class CountingListener : public HvBPMChangeInterface {
 public:
  CountingListener(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
  void bpmChanged() override { log->push_back(name); }
  std::vector<std::string>* log;
  std::string name;
};

TEST(TempoListenerList, NotifiesInOrderAndRemovesTheFirstMatch) {
  std::vector<std::string> log;
  CountingListener delay(&log, "delay");
  CountingListener chorus(&log, "chorus");
  TempoListenerList list;
  list.add(&delay);
  list.add(&chorus);
  list.add(&delay);
  list.add(nullptr);
  list.notifyAll();
  EXPECT_EQ(log, (std::vector<std::string>{"delay", "chorus", "delay"}));

  log.clear();
  list.remove(&delay);
  CountingListener absent(&log, "absent");
  list.remove(&absent);
  list.notifyAll();
  EXPECT_EQ(log, (std::vector<std::string>{"chorus", "delay"}));
}

TEST(TempoListenerList, BaseInterfaceDoesNothing) {
  HvBPMChangeInterface plain;
  TempoListenerList list;
  list.add(&plain);
  list.notifyAll();
  EXPECT_EQ(list.size(), 1u);
}

TEST(HvSystemInfo, KeepsTheOwnersLists) {
  RegisteredBufferList buffers;
  TempoListenerList listeners;
  HvSystemInfo system(4, &buffers, &listeners);
  EXPECT_EQ(system.bufferOwner, &buffers);
  EXPECT_EQ(system.tempoListeners, &listeners);
}

}  // namespace
