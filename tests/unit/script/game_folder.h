// A temporary game folder that is the working directory while it lives, as
// the engine's game folder is.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace velmora::testing {

class GameFolder {
 public:
  GameFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-script-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    platform::ChangeWorkingDirectory(path_);
  }
  ~GameFolder() {
    platform::ChangeWorkingDirectory(previous_);
    std::filesystem::remove_all(path_);
  }
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  void Write(const std::string& name, std::string_view bytes) const {
    std::ofstream(std::filesystem::path(path_) / name, std::ios::binary) << bytes;
  }

 private:
  std::string previous_;
  std::string path_;
};

}  // namespace velmora::testing
