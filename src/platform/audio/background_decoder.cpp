/*
 * Keeps one list of threads under a lock: Run joins those that are done and adds a new one,
 * StopAll empties it. Work must call neither, since StopAll holds the lock while it joins.
 */
#include "platform/audio/background_decoder.h"

#include <algorithm>

namespace velmora::platform {

void BackgroundDecoder::Run(std::function<void(const std::atomic<bool>& stop)> work) {
  std::lock_guard guard(lock_);
  // Threads that have finished are joined here, so they do not pile up.
  std::erase_if(workers_, [](Worker& worker) {
    if (!worker.done->load()) return false;
    worker.thread.join();
    return true;
  });
  auto done = std::make_shared<std::atomic<bool>>(false);
  // Clears what an earlier StopAll set, before the new thread can read it; that call joined its
  // threads first, so none misses its stop.
  stopping_ = false;
  workers_.push_back({std::thread([this, done, work = std::move(work)] {
                        work(stopping_);
                        done->store(true);
                      }),
                      done});
}

void BackgroundDecoder::StopAll() {
  std::lock_guard guard(lock_);
  stopping_ = true;
  for (Worker& worker : workers_) worker.thread.join();
  workers_.clear();
}

}  // namespace velmora::platform
