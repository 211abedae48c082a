#include "platform/transcript.h"

#include "platform/text_encoding.h"

namespace velmora::platform {

Transcript::~Transcript() {
  if (file_ != nullptr) std::fclose(file_);
}

bool Transcript::Open(const std::string& hostPath) {
  file_ = std::fopen(hostPath.c_str(), "wb");
  return file_ != nullptr;
}

// Each write is flushed so the file is complete whichever way the run ends.
void Transcript::WriteText(std::string_view sjis) {
  if (file_ == nullptr) return;
  const std::string utf8 = SjisToUtf8(sjis);
  std::fwrite(utf8.data(), 1, utf8.size(), file_);
  std::fflush(file_);
  lineOpen_ = lineOpen_ || !utf8.empty();
}

void Transcript::WriteLineBreak() {
  if (file_ == nullptr) return;
  std::fputc('\n', file_);
  std::fflush(file_);
  lineOpen_ = false;
}

void Transcript::WritePageClear() {
  if (file_ == nullptr) return;
  // The mark stands on a line of its own, also after a line not yet ended.
  std::fputs(lineOpen_ ? "\n---\n" : "---\n", file_);
  lineOpen_ = false;
  std::fflush(file_);
}

}  // namespace velmora::platform
