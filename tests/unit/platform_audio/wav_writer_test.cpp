/*
 * Writes three stereo frames through WavWriter in two uneven pieces, then reads the raw bytes back
 * and passes them to DecodeSound, so header and samples are checked by the program's own decoder.
 * A second test covers an Open that fails and leaves the writer closed.
 */
#include "platform/audio/wav_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/sound_decoder.h"

namespace velmora::platform {
namespace {

// The process id keeps test processes running at the same time off each other's files.
std::filesystem::path TestPath(const char* name) {
  return std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()) + ".wav");
}

TEST(WavWriterTest, TheFileAppearsWholeWithItsSizes) {
  const auto path = TestPath("velmora_writer_");
  WavWriter writer;
  ASSERT_TRUE(writer.Open(path.string(), 48000));
  const int16_t frames[] = {1, 2, 3, 4, -5, -6};
  writer.Append(frames, 2);
  // Append counts frames, not samples: the first call took four values, so this one starts at
  // index 4.
  writer.Append(frames + 4, 1);
  EXPECT_FALSE(std::filesystem::exists(path)) << "only the temporary file exists while writing";
  ASSERT_TRUE(writer.Close());
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  // A 44-byte header, then 6 samples of 2 bytes each.
  ASSERT_EQ(bytes.size(), 44u + 12u);
  const auto sound = DecodeSound(bytes);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->rate, 48000);
  EXPECT_EQ(sound->samples, (std::vector<int16_t>{1, 2, 3, 4, -5, -6}));
}

TEST(WavWriterTest, AFolderThatCannotBeWrittenIsReported) {
  WavWriter writer;
  EXPECT_FALSE(writer.Open("/nonexistent-folder/out.wav", 48000));
  EXPECT_FALSE(writer.IsOpen());
}

}  // namespace
}  // namespace velmora::platform
