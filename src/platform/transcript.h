// The --transcript file: display text in UTF-8 as it is put into the text window.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace velmora::platform {

class Transcript {
 public:
  Transcript() = default;
  ~Transcript();
  Transcript(const Transcript&) = delete;
  Transcript& operator=(const Transcript&) = delete;

  bool Open(const std::string& hostPath);
  bool IsOpen() const { return file_ != nullptr; }
  // Shift-JIS text, written as UTF-8.
  void WriteText(std::string_view sjis);
  void WriteLineBreak();
  void WritePageClear();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace velmora::platform
