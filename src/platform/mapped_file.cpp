/*
 * Maps a regular file read-only and ties the mapping to one owning object. Open builds it, moves
 * hand the mapping on, and the destructor unmaps it, so views obtained from Bytes must not outlive
 * the owner.
 */
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "platform/files.h"

namespace velmora::platform {

std::optional<MappedFile> MappedFile::Open(std::string_view name) {
  const auto path = ResolveExisting(name);
  if (!path) return std::nullopt;
  const int descriptor = open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  struct stat info {};
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(descriptor);
    return std::nullopt;
  }
  const size_t size = static_cast<size_t>(info.st_size);
  void* data = nullptr;
  // mmap rejects a length of zero, so an empty file skips it and succeeds with null data.
  if (size > 0) {
    data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (data == MAP_FAILED) {
      close(descriptor);
      return std::nullopt;
    }
  }
  close(descriptor);  // the mapping keeps the file's pages reachable
  return MappedFile(data, size);
}

// The source is left null and empty, so its destructor does not unmap the pages handed over.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    // The mapping held so far is released before the new one replaces it.
    if (data_ != nullptr) munmap(data_, size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

MappedFile::~MappedFile() {
  if (data_ != nullptr) munmap(data_, size_);
}

}  // namespace velmora::platform
