/*
 * Hands DecodeSound complete sound files as byte strings and checks the rate, channels and samples
 * that come back, or that nothing does. The inputs are built in memory or encoded with libsndfile
 * through a temporary file. With a BackgroundDecoder a long piece returns early and grows on
 * another thread; those tests wait for Complete and then compare it with the same bytes decoded in
 * one go. The MIDI tests that need a General MIDI soundfont are skipped where none is installed.
 */
#include "platform/audio/sound_decoder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "sound_bytes.h"

namespace velmora::platform {
namespace {

using testing::PcmWav;
using testing::SineSamples;

// Writes samples with libsndfile in another format and returns the file's bytes.
std::string Encode(int format, int rate, const std::vector<int16_t>& samples) {
  // The format and the process id are in the name, so test runs side by side do not write to each
  // other's file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("velmora_sound_" + std::to_string(format) + "_" + std::to_string(::getpid()));
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // The caller sees a format that cannot be written as an empty string and has to check for it.
  if (!file) return {};
  sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  // Closing comes before reading, since an encoder may hold back its last block and the final
  // header sizes until then.
  sf_close(file);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return bytes;
}

TEST(SoundDecoderTest, PcmWavKeepsItsRateChannelsAndSamples) {
  // Three stereo frames that include both ends of the 16-bit range, so any scaling or swapping of
  // sides would show.
  const std::vector<int16_t> stereo = {1, -1, 1000, -1000, 32767, -32768};
  const auto sound = DecodeSound(PcmWav(22050, 2, stereo));
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->rate, 22050);
  EXPECT_EQ(sound->channels, 2);
  EXPECT_EQ(sound->samples, stereo);
}

TEST(SoundDecoderTest, AFmtChunkAfterOtherChunksIsFound) {
  // The length is given because the body holds zero bytes: 4 each for INFO, ISFT, the size and the
  // text make 16.
  const std::string list = testing::Chunk("LIST", std::string("INFOISFT\x04\x00\x00\x00test", 16));
  const auto sound = DecodeSound(PcmWav(8000, 1, {5, 6, 7}, list));
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->samples, (std::vector<int16_t>{5, 6, 7}));
}

// What a strict reader refuses is still read by searching for the tags.
TEST(SoundDecoderTest, AWavOutOfLineIsFoundByItsTags) {
  using testing::Put;
  std::string fmt = "fmt ";
  Put(fmt, 16, 4);
  for (const uint32_t field : {1u, 1u}) Put(fmt, field, 2);  // PCM, mono
  Put(fmt, 11025, 4);
  // Bytes per second: 11025 frames of one 2-byte sample.
  Put(fmt, 22050, 4);
  Put(fmt, 2, 2);
  Put(fmt, 16, 2);
  std::string data = "data";
  Put(data, 100, 4);  // claims more than the file holds
  Put(data, 0x1234, 2);
  // As a signed 16-bit sample this is -2. Only 4 of the 100 claimed bytes exist, so two samples
  // are expected.
  Put(data, 0xFFFE, 2);
  struct Case {
    std::string bytes;
    bool found;
  };
  // The first case puts "ffmt " in the way: a search that fails on the second f must try that same
  // f again as the start of the tag. Both tags are needed, so the last two cases give nothing.
  const Case cases[] = {
      {std::string("RIFF\x10\x00\x00\x00WAVEjunk", 16) + "f" + fmt + data, true},  // a lone "f" first
      {"garbage" + fmt + "more garbage" + data, true},
      {fmt + "no data tag", false},
      {"no format" + data, false},
  };
  for (const Case& c : cases) {
    const auto sound = DecodeSound(c.bytes);
    ASSERT_EQ(sound.has_value(), c.found) << c.bytes.size();
    if (!sound) continue;
    EXPECT_EQ(sound->rate, 11025);
    EXPECT_EQ(sound->samples, (std::vector<int16_t>{0x1234, -2}));
  }
}

TEST(SoundDecoderTest, CompressedWavAndOggVorbisDecodeToTheirSound) {
  // Half a second at 100 frames a period, long enough to fill many ADPCM blocks.
  const std::vector<int16_t> sine = SineSamples(44100, 441, 44100 / 2);
  for (const int format : {SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM,
                           SF_FORMAT_WAV | SF_FORMAT_ULAW, SF_FORMAT_OGG | SF_FORMAT_VORBIS}) {
    const std::string bytes = Encode(format, 44100, sine);
    ASSERT_FALSE(bytes.empty()) << format;
    const auto sound = DecodeSound(bytes);
    ASSERT_TRUE(sound) << format;
    EXPECT_EQ(sound->rate, 44100) << format;
    EXPECT_EQ(sound->channels, 1) << format;
    // ADPCM fills its last block up: at most one block longer.
    EXPECT_NEAR(double(sound->Frames()), double(sine.size()), 2600) << format;
    int16_t peak = 0;
    for (const int16_t s : sound->samples) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    // These formats lose detail, so the peak is only near the sine's 12000; the check catches
    // wrong scaling or noise, not single samples.
    EXPECT_NEAR(peak, 12000, 1500) << format;
  }
}

TEST(SoundDecoderTest, Mp3FramesDecode) {
  const auto sound = DecodeSound(testing::SilentMp3(20));
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->rate, 44100);
  EXPECT_EQ(sound->channels, 1);
  // 20 frames hold 23040 samples; the range allows for a decoder that drops up to two of them.
  EXPECT_GE(sound->Frames(), 1152u * 18);
  EXPECT_LE(sound->Frames(), 1152u * 20);
}

TEST(SoundDecoderTest, MidiIsRenderedWithTheSoundfont) {
  if (SoundfontPath().empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
  const auto sound = DecodeSound(testing::OneNoteMidi());
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->channels, 2);
  // Half a second of the note, then its release.
  const double seconds = double(sound->Frames()) / sound->rate;
  // The lower bound is just under the half second for which the key is held; the upper one leaves
  // a second for the release to die away.
  EXPECT_GT(seconds, 0.45);
  EXPECT_LT(seconds, 1.5);
  int16_t peak = 0;
  for (const int16_t s : sound->samples) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
  EXPECT_GT(peak, 500) << "the note sounds";
}

TEST(SoundDecoderTest, InTheBackgroundOggVorbisGrowsToTheSameSound) {
  const std::string ogg = Encode(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, SineSamples(22050, 441, 22050 * 4));
  const auto whole = DecodeSound(ogg);
  ASSERT_TRUE(whole);
  BackgroundDecoder background;
  const auto growing = DecodeSound(ogg, &background);
  ASSERT_TRUE(growing);
  // Without this check the test could pass on a sound decoded whole, and the background path would
  // not be tried.
  ASSERT_TRUE(growing->growing) << "the stream is longer than what is decoded at once";
  while (!growing->Complete()) std::this_thread::yield();
  EXPECT_EQ(growing->rate, 22050);
  // The length is compared only after Complete, as it may still rise before that. It also has to
  // match before the samples are compared, because std::equal reads as many from Data() as the
  // whole sound has.
  ASSERT_EQ(growing->Frames(), whole->Frames());
  EXPECT_TRUE(std::equal(whole->samples.begin(), whole->samples.end(), growing->Data()));
}

TEST(SoundDecoderTest, InTheBackgroundMidiGrowsToTheSameSound) {
  if (SoundfontPath().empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
  const std::string midi = testing::MidiNotes(8);  // four seconds
  const auto whole = DecodeSound(midi);
  ASSERT_TRUE(whole);
  BackgroundDecoder background;
  const auto growing = DecodeSound(midi, &background);
  ASSERT_TRUE(growing);
  ASSERT_TRUE(growing->growing) << "the piece is longer than what is rendered at once";
  EXPECT_GE(growing->Frames(), size_t{44100}) << "a second is ready at once";
  while (!growing->Complete()) std::this_thread::yield();
  ASSERT_EQ(growing->Frames(), whole->Frames());
  EXPECT_TRUE(std::equal(whole->samples.begin(), whole->samples.end(), growing->Data()));
  // A damaged header is refused at once, with a background decoder too, rather than giving a sound
  // that never fills.
  EXPECT_FALSE(DecodeSound("MThd" + std::string(10, '\x7F'), &background));
}

// The soundfont is named by a link that is gone once the first piece has
// loaded it: the later pieces play from what was loaded, each on a fresh
// synthesizer, so a piece sounds the same after another has played.
TEST(SoundDecoderTest, ASoundfontIsLoadedOnceForEveryPiece) {
  if (SoundfontPath().empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
  const std::string installed = SoundfontPath();
  const char* chosen = std::getenv("VELMORA_SOUNDFONT");
  // Copied into a string, because the pointer from getenv may no longer hold once setenv has run.
  // Unset and empty are treated alike when the value is put back.
  const std::string previous = chosen ? chosen : "";
  const auto link = std::filesystem::temp_directory_path() / ("velmora_soundfont_" + std::to_string(::getpid()));
  // A link left behind by an earlier run would make create_symlink throw.
  std::filesystem::remove(link);
  std::filesystem::create_symlink(installed, link);
  setenv("VELMORA_SOUNDFONT", link.c_str(), 1);
  const std::string piece = testing::MidiNotes(3);
  const auto first = DecodeSound(piece);
  // From here the path leads nowhere, so a decode that opened the file again would fail.
  std::filesystem::remove(link);
  // A different piece in between: notes or controller state left over from it would make the
  // repeat differ from the first.
  const auto other = DecodeSound(testing::MidiNotes(5));
  const auto again = DecodeSound(piece);
  BackgroundDecoder background;
  const std::string longer = testing::MidiNotes(8);
  const auto whole = DecodeSound(longer);
  // Two pieces render in the background at once, on the shared soundfont.
  const auto growingA = DecodeSound(longer, &background);
  const auto growingB = DecodeSound(longer, &background);
  // The environment is put back before the checks, since a failing ASSERT leaves the test at once
  // and later tests would inherit the dead link.
  if (previous.empty())
    unsetenv("VELMORA_SOUNDFONT");
  else
    setenv("VELMORA_SOUNDFONT", previous.c_str(), 1);
  ASSERT_TRUE(first && other && again && whole && growingA && growingB);
  EXPECT_EQ(first->samples, again->samples);
  // Each sound is held against the one decoded alone, so two renderings that disturbed each other
  // would show as different samples.
  for (const auto* growing : {&*growingA, &*growingB}) {
    while (!growing->Complete()) std::this_thread::yield();
    ASSERT_EQ(growing->Frames(), whole->Frames());
    EXPECT_TRUE(std::equal(whole->samples.begin(), whole->samples.end(), growing->Data()));
  }
}

TEST(SoundDecoderTest, BytesThatAreNoSoundGiveNothing) {
  // The cut at 30 falls 10 bytes into the 16-byte format body, which starts after the 12-byte RIFF
  // header and the 8-byte chunk header.
  const std::string wav = PcmWav(8000, 1, {1, 2, 3, 4});
  const std::string cases[] = {
      "",
      "hello, world",
      "RIFF\x04\x00\x00\x00WAVE",                          // no chunks
      wav.substr(0, 30),                                   // cut inside "fmt "
      "OggS" + std::string(100, '\0'),                     // a page header and nothing
      "MThd" + std::string(10, '\x7F'),                    // a damaged MIDI header
      std::string("\xFF\xFB\x90\xC4", 4),                  // an MP3 frame header alone
      std::string("ID3\x04\x00\x00\x00\x00\x00\x10", 10),  // tags and no frame
  };
  for (const std::string& bytes : cases) EXPECT_FALSE(DecodeSound(bytes)) << bytes.size();
}

}  // namespace
}  // namespace velmora::platform
