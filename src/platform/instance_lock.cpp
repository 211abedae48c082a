/*
 * Guards against a second running instance with an exclusive flock on a file that stays open for
 * as long as the lock is held.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace velmora::platform {
namespace {

std::string LockFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') return runtime;
  return "/tmp";
}

}  // namespace

bool InstanceLock::Acquire(const std::string& name) {
  // An earlier lock is dropped first, so its descriptor is not lost when fd_ is overwritten.
  Release();
  const std::string path = LockFolder() + "/" + name + ".lock";
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) return true;  // no lock folder: nothing to guard with
  // LOCK_NB makes a held lock fail at once instead of blocking until the other process exits.
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    close(fd_);
    fd_ = -1;
    return false;
  }
  return true;
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  flock(fd_, LOCK_UN);
  close(fd_);
  fd_ = -1;
}

}  // namespace velmora::platform
