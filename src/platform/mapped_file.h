// Read-only access to a whole file by its engine name, mapped into memory, so
// archive readers take directories and entries straight from its bytes
// without reading an archive of many megabytes for every entry.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace velmora::platform {

class MappedFile {
 public:
  // The file's bytes, or nothing when it does not exist or cannot be read.
  static std::optional<MappedFile> Open(std::string_view name);

  std::string_view Bytes() const { return {static_cast<const char*>(data_), size_}; }

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

 private:
  MappedFile(void* data, size_t size) : data_(data), size_(size) {}
  void* data_ = nullptr;  // nullptr for an empty file
  size_t size_ = 0;
};

}  // namespace velmora::platform
