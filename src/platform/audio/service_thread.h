// A background thread that runs one pass of work, sleeps for as long as the
// pass asks, and runs the next, until it is stopped.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace velmora::platform {

class ServiceThread {
 public:
  ServiceThread() = default;
  ServiceThread(const ServiceThread&) = delete;
  ServiceThread& operator=(const ServiceThread&) = delete;
  ~ServiceThread() { Stop(); }

  // `pass` returns the milliseconds to sleep before the next pass.
  void Start(std::function<uint32_t()> pass);
  // Ends the thread after the pass it is in; returns when it has ended.
  void Stop();
  bool Running() const { return thread_.joinable(); }

 private:
  std::thread thread_;
  std::mutex lock_;
  std::condition_variable wake_;
  bool stopping_ = false;
};

}  // namespace velmora::platform
