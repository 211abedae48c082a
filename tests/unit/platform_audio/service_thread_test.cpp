#include "platform/audio/service_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace velmora::platform {
namespace {

TEST(ServiceThreadTest, PassesRunUntilItIsStopped) {
  ServiceThread thread;
  std::atomic<int> passes = 0;
  std::promise<void> thirdPass;
  thread.Start([&] {
    if (++passes == 3) thirdPass.set_value();
    return uint32_t{0};
  });
  EXPECT_TRUE(thread.Running());
  thirdPass.get_future().wait();
  thread.Stop();
  EXPECT_FALSE(thread.Running());
  const int afterStop = passes;
  EXPECT_GE(afterStop, 3);
  thread.Stop();  // stopping again is harmless
  EXPECT_EQ(passes, afterStop);
}

TEST(ServiceThreadTest, StoppingDoesNotWaitOutALongPause) {
  ServiceThread thread;
  std::promise<void> firstPass;
  thread.Start([&] {
    firstPass.set_value();
    return uint32_t{3600000};  // an hour
  });
  firstPass.get_future().wait();
  thread.Stop();  // returns at once: the pause is woken, not slept out
  EXPECT_FALSE(thread.Running());
}

}  // namespace
}  // namespace velmora::platform
