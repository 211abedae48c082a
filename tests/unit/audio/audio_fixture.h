// An engine state in a fresh game folder, on a clock the test moves, that
// runs game lines through the interpreter and lets the test hear the mix.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "../define_block_fixture.h"
#include "../platform/test_platform.h"
#include "../platform_audio/sound_bytes.h"
#include "audio/audio_service.h"
#include "platform/files.h"
#include "startup/reset_game.h"

namespace velmora {

class AudioFixture : public DefineBlockFixture {
 protected:
  AudioFixture() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-audio-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    platform::ChangeWorkingDirectory(root_.string());
    state.platform = &platform_;
    state.sound.onVirtualClock = true;
  }
  ~AudioFixture() override {
    platform::ChangeWorkingDirectory(previous_.string());
    std::filesystem::remove_all(root_);
  }

  void Write(const std::string& name, std::string_view bytes) {
    const std::filesystem::path path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    platform::ForgetFolderListings();
  }
  // A mono 48 kHz WAV of `ms` milliseconds of one constant sample.
  void WriteTone(const std::string& name, int ms, int16_t value = 10000) {
    Write(name, testing::PcmWav(48000, 1, std::vector<int16_t>(static_cast<size_t>(48 * ms), value)));
  }

  // Runs the define block, a game reset and then `lines` from label start.
  void RunGame(std::string_view lines, std::string_view defineLines = "") {
    state.defineSettings = DefineSettings{};
    state.audio.missingSoundIgnored = false;
    RunDefineBlock(defineLines);
    LoadGame(lines, defineLines);
    ResetGame(state);
    Run();
  }
  // Runs more lines of the same game, without a reset.
  void Continue(std::string_view lines) {
    LoadGame(lines, "");
    JumpToLabel(state, "start");
    Run();
  }
  void LoadGame(std::string_view lines, std::string_view defineLines) {
    const ByteString bytes =
        Sjis("*define\n" + std::string(defineLines) + "\ngame\n*start\n" + std::string(lines) + "\ndefinereset\n");
    state.script.buffer = bytes + ByteString(kScriptSlack, '\0');
    state.script.length = static_cast<int32_t>(bytes.size());
    ScanLabels(state);
    state.startup.definePhase = false;
  }
  // The lines end with definereset, which returns from the run without the
  // shutdown that `end` would do.
  void Run() {
    RunScript(state, false);
    state.startup.defineResetRequested = false;
  }
  std::optional<FatalError> GameFailure(std::string_view lines, std::string_view defineLines = "") {
    try {
      RunGame(lines, defineLines);
    } catch (const FatalError& error) {
      return error;
    }
    return std::nullopt;
  }

  void ExpectGameFailure(const FailureCase& c) {
    const auto error = GameFailure(c.script);
    ASSERT_TRUE(error) << c.script;
    EXPECT_EQ(error->caption, Sjis(c.caption)) << c.script;
    EXPECT_EQ(error->message, Sjis(c.message)) << c.script;
  }

  // The next `ms` of the mix, left samples only, as the virtual clock runs.
  std::vector<int16_t> Listen(uint32_t ms) {
    std::vector<int16_t> left;
    for (uint32_t i = 0; i < ms; ++i) {
      std::vector<int16_t> frames(2 * 48);
      state.sound.mixer->Mix(frames.data(), 48);
      for (size_t f = 0; f < 48; ++f) left.push_back(frames[2 * f]);
      ++platform_.now;
      if (++serviceMs_ % 5 == 0) RunAudioServicePass(state);
    }
    return left;
  }

  const platform::Mixer& Mixer() const { return *state.sound.mixer; }

  testing::TestPlatform platform_;

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
  uint32_t serviceMs_ = 0;
};

}  // namespace velmora
