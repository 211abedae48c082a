// A UTF-8 text file the run writes as it goes: the --transcript of display
// text as it is put into the text window, and the --trace of commands.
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
  bool lineOpen_ = false;  // text was written since the last line break
};

}  // namespace velmora::platform
