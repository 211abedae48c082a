// Threads that finish making sounds in the background (a MIDI piece renders
// ahead of its playing position). They end when their work is done, when
// nobody holds the sound any more, or when the owner stops them all.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora::platform {

class BackgroundDecoder {
 public:
  BackgroundDecoder() = default;
  BackgroundDecoder(const BackgroundDecoder&) = delete;
  BackgroundDecoder& operator=(const BackgroundDecoder&) = delete;
  ~BackgroundDecoder() { StopAll(); }

  // Runs `work` on a thread of its own; `work` returns early once `stop` is set.
  void Run(std::function<void(const std::atomic<bool>& stop)> work);
  // Stops every thread and waits for them.
  void StopAll();

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::mutex lock_;
  std::vector<Worker> workers_;
  std::atomic<bool> stopping_ = false;
};

}  // namespace velmora::platform
