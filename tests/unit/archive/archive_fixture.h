// An engine state whose working directory is a fresh game folder, with its
// own temporary folder, for the archive tests.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "../define_block_fixture.h"
#include "platform/files.h"

namespace velmora {

// Builds a uniquely named root with a game and a tmp folder, makes game the working directory of
// the whole process, and undoes both on destruction. Tests fill the game folder through Write and
// Remove, then run engine code that finds the files by relative name. Since the working directory
// is shared, two of these fixtures must not be alive at once.
class ArchiveFixture : public DefineBlockFixture {
 protected:
  ArchiveFixture() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-archive-XXXXXX").string();
    // mkdtemp replaces the X characters inside the string itself, hence a writable local.
    root_ = mkdtemp(pattern.data());
    std::filesystem::create_directories(root_ / "game");
    std::filesystem::create_directories(root_ / "tmp");
    platform::ChangeWorkingDirectory((root_ / "game").string());
    state.startup.tempFolder = (root_ / "tmp").string();
  }
  ~ArchiveFixture() override {
    // Leave the folder before deleting it.
    platform::ChangeWorkingDirectory(previous_.string());
    std::filesystem::remove_all(root_);
  }

  // A file of the game folder (host name, '/' separated).
  void Write(const std::string& name, std::string_view bytes) {
    const std::filesystem::path path = root_ / "game" / name;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the listings are dropped.
    std::ofstream(path, std::ios::binary) << bytes;
    platform::ForgetFolderListings();
  }
  void Remove(const std::string& name) {
    std::filesystem::remove(root_ / "game" / name);
    platform::ForgetFolderListings();
  }
  std::string TempFolder() const { return (root_ / "tmp").string(); }
  static std::string Contents(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Nothing is returned when the action finishes; exceptions other than FatalError pass through to
  // the test.
  std::optional<FatalError> Failure(const std::function<void()>& action) {
    try {
      action();
    } catch (const FatalError& error) {
      return error;
    }
    return std::nullopt;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
};

}  // namespace velmora
