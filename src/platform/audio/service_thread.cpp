/*
 * Runs the pass in a loop on its own thread, unlocked, so that Stop can set `stopping_` meanwhile
 * and then wait in join.
 */
#include "platform/audio/service_thread.h"

#include <chrono>

namespace velmora::platform {

void ServiceThread::Start(std::function<uint32_t()> pass) {
  if (thread_.joinable()) return;
  stopping_ = false;
  thread_ = std::thread([this, pass = std::move(pass)] {
    std::unique_lock guard(lock_);
    while (!stopping_) {
      guard.unlock();
      const uint32_t sleepMs = pass();
      guard.lock();
      // The predicate is tested before sleeping, so a stop requested during the pass is not
      // missed.
      wake_.wait_for(guard, std::chrono::milliseconds(sleepMs), [this] { return stopping_; });
    }
  });
}

void ServiceThread::Stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

}  // namespace velmora::platform
