// The file resolver: engine names (Shift-JIS, either separator, any case)
// found on a case-sensitive UTF-8 file system, and the file operations on it.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/text_encoding.h"

namespace velmora::platform {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  FilesTest() {
    std::string pattern = (fs::temp_directory_path() / "velmora-files-XXXXXX").string();
    root = mkdtemp(pattern.data());
  }
  ~FilesTest() override { fs::remove_all(root); }

  // Creates a file under the root; `hostName` is the name as stored on disk.
  void Create(const std::string& hostName, std::string_view bytes) const {
    const fs::path path = fs::path(root) / hostName;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string Host(const std::string& hostName) const { return root + "/" + hostName; }
  std::string Read(const std::string& hostName) const {
    std::ifstream in(Host(hostName), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // An engine name for a file under the root.
  std::string Name(std::string_view engineName) const { return root + "\\" + std::string(engineName); }

  std::string root;
};

TEST_F(FilesTest, ComponentsAreMatchedWithoutRegardToCase) {
  Create("Data/Image.BMP", "pixels");
  const auto path = ResolveExisting(Name("data\\IMAGE.bmp"));
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, Host("Data/Image.BMP"));
  for (const char* name : {"DATA/image.bmp", "data\\\\image.BMP", "Data//Image.BMP"}) {
    EXPECT_TRUE(FileExists(Name(name))) << name;
  }
  EXPECT_EQ(FileSize(Name("data/image.bmp")), 6);
  EXPECT_EQ(ReadWholeFile(Name("DATA\\IMAGE.BMP")), "pixels");
}

TEST_F(FilesTest, AnExactSpellingWinsOverOneInAnotherCase) {
  Create("a.txt", "lower");
  Create("A.TXT", "upper");
  EXPECT_EQ(ReadWholeFile(Name("a.txt")), "lower");
  EXPECT_EQ(ReadWholeFile(Name("A.TXT")), "upper");
}

TEST_F(FilesTest, ShiftJisNamesFindUtf8AndRawNamesOnDisk) {
  Create("画像/背景.bmp", "utf8");
  Create("\x89\xe6\x91\x9c.dat", "raw");  // 画像.dat stored with Shift-JIS bytes
  EXPECT_EQ(ReadWholeFile(Name(Utf8ToSjis("画像\\背景.BMP"))), "utf8");
  EXPECT_EQ(ReadWholeFile(Name("\x89\xe6\x91\x9c.DAT")), "raw");
  // A second byte equal to `\` does not split the name: 表 is 0x95 0x5C.
  Create("表示.txt", "hyouji");
  EXPECT_EQ(ReadWholeFile(Name("\x95\x5c\x8e\xa6.txt")), "hyouji");
}

TEST_F(FilesTest, SecondBytesOfRawNamesAreNotCaseFolded) {
  // ア is 0x83 0x41 and ヂ is 0x83 0x61: the same bytes but for the case of
  // an ASCII letter, and still two different names.
  Create("\x83\x41.txt", "a");
  EXPECT_TRUE(FileExists(Name("\x83\x41.TXT")));
  EXPECT_FALSE(FileExists(Name("\x83\x61.txt")));
}

TEST_F(FilesTest, LettersAfterUtf8BytesAreCaseFolded) {
  // In UTF-8, あ ends in 0x82, a Shift-JIS lead byte: the letter after it is
  // still a letter of the name.
  Create("あA.txt", "utf8");
  EXPECT_EQ(ReadWholeFile(Name(Utf8ToSjis("あa.TXT"))), "utf8");
}

TEST_F(FilesTest, MissingNamesAndFoldersAreNoFiles) {
  Create("dir/file", "x");
  EXPECT_FALSE(ResolveExisting(Name("nothing")));
  EXPECT_FALSE(ResolveExisting(Name("nothing/file")));
  EXPECT_FALSE(ResolveExisting(""));
  EXPECT_FALSE(FileSize(Name("nothing")));
  EXPECT_FALSE(ReadWholeFile(Name("nothing")));
  EXPECT_TRUE(ResolveExisting(Name("DIR")));
  EXPECT_FALSE(FileExists(Name("dir")));
  EXPECT_FALSE(FileSize(Name("dir")));
  EXPECT_FALSE(ReadWholeFile(Name("dir")));
  EXPECT_TRUE(FileExists(Name("dir/./../dir/file")));
}

TEST_F(FilesTest, FilesMadeOrRemovedAfterALookupAreSeen) {
  EXPECT_FALSE(FileExists(Name("later.txt")));
  Create("Later.txt", "new");
  EXPECT_TRUE(FileExists(Name("later.txt")));
  fs::remove(Host("Later.txt"));
  EXPECT_FALSE(FileExists(Name("later.txt")));
  EXPECT_FALSE(ReadWholeFile(Name("later.txt")));
}

TEST_F(FilesTest, RelativeNamesStartAtTheWorkingDirectory) {
  Create("Sub/File.txt", "here");
  const std::string previous = CurrentWorkingDirectory();
  ASSERT_TRUE(ChangeWorkingDirectory(root));
  EXPECT_EQ(ReadWholeFile("sub\\file.txt"), "here");
  EXPECT_EQ(ResolveExisting("sub/file.txt"), "Sub/File.txt");
  ASSERT_TRUE(ChangeWorkingDirectory(previous));
}

TEST_F(FilesTest, WritingReplacesTheWholeFileUnderItsExistingSpelling) {
  Create("SAVE1.DAT", "old contents");
  ASSERT_TRUE(WriteFileAtomically(Name("save1.dat"), "new"));
  EXPECT_EQ(Read("SAVE1.DAT"), "new");
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root)) ++entries;
  EXPECT_EQ(entries, 1u);  // no second spelling, no temporary left

  ASSERT_TRUE(WriteFileAtomically(Name(Utf8ToSjis("セーブ.dat")), std::string("a\0b", 3)));
  EXPECT_EQ(Read("セーブ.dat"), std::string("a\0b", 3));  // a new name is stored as UTF-8
  EXPECT_EQ(ReadWholeFile(Name(Utf8ToSjis("セーブ.DAT"))), std::string("a\0b", 3));

  EXPECT_FALSE(WriteFileAtomically(Name("no/such/folder.dat"), "x"));
}

TEST_F(FilesTest, AppendingAddsToTheEnd) {
  ASSERT_TRUE(AppendToFile(Name("log.txt"), "one\n"));
  ASSERT_TRUE(AppendToFile(Name("LOG.TXT"), "two\n"));
  EXPECT_EQ(Read("log.txt"), "one\ntwo\n");
  EXPECT_FALSE(AppendToFile(Name("missing/log.txt"), "x"));
}

TEST_F(FilesTest, ResolveForWritingKeepsExistingFoldersAndNames) {
  Create("Saves/Slot.dat", "");
  EXPECT_EQ(ResolveForWriting(Name("saves/slot.DAT")), Host("Saves/Slot.dat"));
  EXPECT_EQ(ResolveForWriting(Name("saves/new.dat")), Host("Saves/new.dat"));
  EXPECT_FALSE(ResolveForWriting(Name("nofolder/new.dat")));
}

}  // namespace
}  // namespace velmora::platform
