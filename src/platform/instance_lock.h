#pragma once

#include <string>

namespace velmora::platform {

// A lock held for the life of the process so that only one engine runs at a
// time: a file in the user's runtime folder, locked with flock.
class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock() { Release(); }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False when another process holds the lock of this name.
  bool Acquire(const std::string& name);
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace velmora::platform
