// Writes the mixed output as a 16-bit stereo WAV file. The samples go to a
// temporary file beside the target, which replaces the target whole when the
// writer is closed, with the header's sizes filled in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace velmora::platform {

class WavWriter {
 public:
  WavWriter() = default;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  ~WavWriter();

  // False when the temporary file cannot be created.
  bool Open(const std::string& hostPath, int rate);
  void Append(const int16_t* stereoFrames, size_t frames);
  // Finishes the header and puts the file in place; false on a write error.
  bool Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::mutex lock_;  // the audio callback appends while the engine may close
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string temporaryPath_;
  int rate_ = 0;
  uint64_t frames_ = 0;
  bool failed_ = false;
};

}  // namespace velmora::platform
