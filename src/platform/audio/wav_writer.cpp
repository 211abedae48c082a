/*
 * Keeps a recording in a ".part" file until it is known to be complete. Open writes a header that
 * claims zero frames, Append adds samples behind it and counts them, and Close rewrites the header
 * with the real count before renaming the file over the target. A write error is only remembered
 * in `failed_`, so it comes to light as Close's result.
 */
#include "platform/audio/wav_writer.h"

#include <array>
#include <cstring>
#include <filesystem>

namespace velmora::platform {
namespace {

constexpr size_t kHeaderBytes = 44;
constexpr uint32_t kBytesPerFrame = 4;  // two 16-bit channels
// The RIFF sizes are 32-bit: past that the file would lie about its length.
constexpr uint64_t kMaxFrames = (uint64_t{0xFFFFFFFF} - kHeaderBytes) / kBytesPerFrame;

// Shifting out the low byte first gives little-endian fields whatever the host's byte order: 44
// becomes 2C 00 00 00.
void Put32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
void Put16(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

std::array<uint8_t, kHeaderBytes> Header(int rate, uint64_t frames) {
  std::array<uint8_t, kHeaderBytes> h{};
  const uint32_t dataBytes = static_cast<uint32_t>(frames * kBytesPerFrame);
  std::memcpy(h.data(), "RIFF", 4);
  // The RIFF size leaves out its own eight leading bytes, hence 36 rather than 44. At kMaxFrames,
  // 1073741812, the sum is 4294967284 and still fits 32 bits.
  Put32(h.data() + 4, 36 + dataBytes);
  std::memcpy(h.data() + 8, "WAVEfmt ", 8);
  Put32(h.data() + 16, 16);
  Put16(h.data() + 20, 1);  // PCM
  Put16(h.data() + 22, 2);
  Put32(h.data() + 24, static_cast<uint32_t>(rate));
  Put32(h.data() + 28, static_cast<uint32_t>(rate) * kBytesPerFrame);
  Put16(h.data() + 32, kBytesPerFrame);
  Put16(h.data() + 34, 16);
  std::memcpy(h.data() + 36, "data", 4);
  Put32(h.data() + 40, dataBytes);
  return h;
}

}  // namespace

// A writer destroyed without Close drops its recording; the target path is not touched.
WavWriter::~WavWriter() {
  if (!file_) return;
  std::fclose(file_);
  std::error_code error;
  std::filesystem::remove(temporaryPath_, error);
}

bool WavWriter::Open(const std::string& hostPath, int rate) {
  std::lock_guard guard(lock_);
  path_ = hostPath;
  temporaryPath_ = hostPath + ".part";
  rate_ = rate;
  frames_ = 0;
  failed_ = false;
  file_ = std::fopen(temporaryPath_.c_str(), "wb");
  if (!file_) return false;
  const auto header = Header(rate, 0);
  failed_ = std::fwrite(header.data(), 1, header.size(), file_) != header.size();
  return true;
}

void WavWriter::Append(const int16_t* stereoFrames, size_t frames) {
  std::lock_guard guard(lock_);
  if (!file_ || failed_) return;
  // Samples beyond the limit are dropped without setting `failed_`, so a full file can still be
  // closed successfully.
  if (frames_ + frames > kMaxFrames) frames = static_cast<size_t>(kMaxFrames - frames_);
  // The samples are little-endian on every machine the engine builds for.
  if (std::fwrite(stereoFrames, kBytesPerFrame, frames, file_) != frames) failed_ = true;
  frames_ += frames;
}

bool WavWriter::Close() {
  std::lock_guard guard(lock_);
  if (!file_) return false;
  const auto header = Header(rate_, frames_);
  bool ok = !failed_ && std::fseek(file_, 0, SEEK_SET) == 0 &&
            std::fwrite(header.data(), 1, header.size(), file_) == header.size();
  // fclose stands first so that it runs even after a failure; it may also report the last buffered
  // write failing.
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  std::error_code error;
  if (ok) std::filesystem::rename(temporaryPath_, path_, error);
  if (!ok || error) {
    std::filesystem::remove(temporaryPath_, error);
    return false;
  }
  return true;
}

}  // namespace velmora::platform
