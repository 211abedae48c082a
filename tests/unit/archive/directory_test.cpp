/*
 * Feeds hand-built byte strings to the three directory readers and compares the entries and the
 * way each read ended. The VLA and built-in readers hand entries to a visitor one at a time, so a
 * test collects them as they come; the VL2 reader fills a map that can be carried from archive to
 * archive. Damage is made by cutting good bytes short or by claiming more entries than there are.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/vl2_directory.h"
#include "archive/vla_directory.h"
#include "archive_bytes.h"

namespace velmora {
namespace {

using namespace test;

// Owns its copy of the name, so results stay comparable after the input bytes are gone.
struct SeenVla {
  std::string name;
  int type;
  uint32_t offset, stored, unpacked;
  bool operator==(const SeenVla&) const = default;
};

std::pair<DirectoryEnd, std::vector<SeenVla>> ReadVla(const std::string& bytes, uint32_t prefix) {
  std::vector<SeenVla> seen;
  const DirectoryEnd end = ReadVlaDirectory(bytes, prefix, [&](const VlaDirectoryEntry& e) {
    // Every entry is accepted, so the read ends only as Complete or Damaged.
    seen.push_back({std::string(e.name), e.compression, e.absoluteOffset, e.storedSize, e.unpackedSize});
    return true;
  });
  return {end, seen};
}

// Two entries: "bg\a.bmp" LZSS, 7 stored bytes, 100 unpacked, at offset 0;
// "x" stored, 3 bytes at offset 7. The data area starts at 40.
std::string TwoEntryDirectory() {
  return Be16(2) + Be32(40) + "bg\\a.bmp" + '\0' + '\x02' + Be32(0) + Be32(7) + Be32(100) + "x" + '\0' + '\x00' +
         Be32(7) + Be32(3) + Be32(3);
}

// Offsets are the data offset plus the entry's own: 40 + 0 and 40 + 7 = 47.
const std::vector<SeenVla> kTwoEntries = {{"bg\\a.bmp", 2, 40, 7, 100}, {"x", 0, 47, 3, 3}};

TEST(VlaDirectory, ReadsEntriesAfterThePrefixBytes) {
  for (uint32_t prefix : {0u, 1u, 2u, 3u}) {
    // The expected offsets are the same for every prefix: they leave the prefix bytes out, so
    // whoever reads the data must add them.
    const auto [end, seen] = ReadVla(std::string(prefix, '\xEE') + TwoEntryDirectory(), prefix);
    EXPECT_EQ(end, DirectoryEnd::Complete) << prefix;
    EXPECT_EQ(seen, kTwoEntries) << prefix;
  }
}

TEST(VlaDirectory, DamagedDirectories) {
  const std::string good = TwoEntryDirectory();
  struct Case {
    const char* what;
    std::string bytes;
    size_t entriesBeforeTheDamage;
  };
  // Entries read before the damage have already reached the visitor, so callers can't take a visit
  // as proof of a sound directory. Cutting the last 2 bytes spoils only the second entry, leaving
  // 1 seen; cutting at 6 + 9 keeps the header and the first name with its NUL but no fields,
  // leaving 0.
  const Case cases[] = {
      {"count larger than the entries present", Be16(3) + good.substr(2), 2},
      {"count of 65535 with two entries", Be16(0xFFFF) + good.substr(2), 2},
      {"header cut inside the data offset", good.substr(0, 5), 0},
      {"nothing at all", "", 0},
      {"name without a terminator", Be16(1) + Be32(20) + "no-terminator", 0},
      {"entry cut inside its sizes", good.substr(0, good.size() - 2), 1},
      {"entry cut right after its name", good.substr(0, 6 + 9), 0},
  };
  for (const Case& c : cases) {
    const auto [end, seen] = ReadVla(c.bytes, 0);
    EXPECT_EQ(end, DirectoryEnd::Damaged) << c.what;
    EXPECT_EQ(seen.size(), c.entriesBeforeTheDamage) << c.what;
  }
  // A prefix longer than the file.
  EXPECT_EQ(ReadVla("ab", 3).first, DirectoryEnd::Damaged);
}

TEST(VlaDirectory, EdgesOfWellFormedDirectories) {
  EXPECT_EQ(ReadVla(Be16(0) + Be32(6), 0), std::pair(DirectoryEnd::Complete, std::vector<SeenVla>{}));
  // The absolute offset is counted in 32 bits, and offsets past the end of
  // the file are the reader's business, not the directory's.
  const auto [end, seen] =
      ReadVla(Be16(1) + Be32(0xFFFFFFF0) + "n" + '\0' + '\x09' + Be32(0x20) + Be32(0xFFFFFFFF) + Be32(1), 0);
  EXPECT_EQ(end, DirectoryEnd::Complete);
  // 0xFFFFFFF0 + 0x20 wraps to 0x10. The unusual type 9 and the huge stored size come through
  // unchanged.
  EXPECT_EQ(seen, (std::vector<SeenVla>{{"n", 9, 0x10, 0xFFFFFFFF, 1}}));
  // Empty names and names longer than 255 bytes are entries like any other.
  const std::string longName(300, 'q');
  const auto [end2, seen2] = ReadVla(VlaArchive({{"", "a"}, {longName, "b"}}), 0);
  EXPECT_EQ(end2, DirectoryEnd::Complete);
  // Stops the test here if an entry is absent, as the next line indexes the second one.
  ASSERT_EQ(seen2.size(), 2u);
  EXPECT_EQ(seen2[1].name, longName);
}

TEST(VlaDirectory, VisitorStopsTheRead) {
  int visited = 0;
  const DirectoryEnd end = ReadVlaDirectory(TwoEntryDirectory(), 0, [&](const VlaDirectoryEntry&) {
    ++visited;
    return false;
  });
  // A visitor's refusal has its own result, distinct from damage, even with one entry still
  // unread.
  EXPECT_EQ(end, DirectoryEnd::Stopped);
  EXPECT_EQ(visited, 1);
}

TEST(BuiltinDirectory, ReadsAndRejects) {
  const std::string good = BuiltinArchive({{"data\\one.bmp", "12345"}, {"two.txt", "ab"}});
  std::vector<std::tuple<std::string, uint64_t, uint32_t>> seen;
  auto collect = [&](const BuiltinDirectoryEntry& e) {
    seen.emplace_back(std::string(e.name), e.position, e.size);
    return true;
  };
  EXPECT_EQ(ReadBuiltinDirectory(good, collect), DirectoryEnd::Complete);
  // Header 6, then 13 for the first name with its NUL, 8 for its offset and size, 8 for the second
  // name and 8 for its numbers: data starts at 43, and the second file at 48.
  const uint64_t data = 6 + 13 + 8 + 8 + 8;
  EXPECT_EQ(seen, (std::vector<std::tuple<std::string, uint64_t, uint32_t>>{{"data\\one.bmp", data, 5},
                                                                            {"two.txt", data + 5, 2}}));
  // The data offset is not wrapped: positions past 4 GiB are simply past the end.
  seen.clear();
  EXPECT_EQ(ReadBuiltinDirectory(Be16(1) + Be32(0xFFFFFFFF) + "a" + '\0' + Be32(2) + Be32(1), collect),
            DirectoryEnd::Complete);
  // 0xFFFFFFFF + 2 kept in 64 bits, where the VLA reader would wrap to 1.
  EXPECT_EQ(std::get<1>(seen.at(0)), 0x100000001u);

  // With a count of 3, the third entry would have to begin at the data bytes "12345ab", which hold
  // no NUL to end a name. The last case leaves 7 of the 8 bytes that follow the first name.
  const std::string damaged[] = {
      Be16(3) + good.substr(2),
      good.substr(0, 4),
      Be16(1) + Be32(6) + "name-without-end",
      good.substr(0, 6 + 13 + 7),
  };
  for (const std::string& bytes : damaged) {
    EXPECT_EQ(ReadBuiltinDirectory(bytes, [](const BuiltinDirectoryEntry&) { return true; }), DirectoryEnd::Damaged);
  }
}

TEST(Vl2Directory, ReadsNamesSizesAndPositions) {
  Vl2Directory directory;
  const std::string bytes = Le32(100) + "\"BG\\A.bmp\"" + Le32(10) + "\"b.JPG\"" + Le32(5) + "e";
  // The 7 is the archive number, which the reader stores in each entry.
  ASSERT_TRUE(ReadVl2Directory(bytes, 7, directory));
  ASSERT_EQ(directory.size(), 2u);
  EXPECT_EQ(directory.at("bg\\a.bmp").archive, 7);
  EXPECT_EQ(directory.at("bg\\a.bmp").offset, 100u);
  EXPECT_EQ(directory.at("bg\\a.bmp").size, 10u);
  // The format stores sizes only, so positions are running sums: the first file starts at the
  // leading number, 100, and the next at 100 + 10.
  EXPECT_EQ(directory.at("b.jpg").offset, 110u);
  EXPECT_EQ(directory.at("b.jpg").size, 5u);
}

TEST(Vl2Directory, LowerCasesEveryByteAndKeepsSlashes) {
  Vl2Directory directory;
  // 0x81 0x41: "A" as the second byte of a two-byte character is lower-cased too.
  ASSERT_TRUE(ReadVl2Directory(Le32(0) + "\"\x81\x41/Q\"" + Le32(1) + "e", 0, directory));
  // The slash isn't turned into a backslash, so a lookup must use the same separator as the
  // archive.
  EXPECT_EQ(directory.count("\x81\x61/q"), 1u);
}

TEST(Vl2Directory, LaterEntriesReplaceEarlierOnes) {
  Vl2Directory directory;
  ASSERT_TRUE(ReadVl2Directory(Le32(20) + "\"a\"" + Le32(4) + "\"A\"" + Le32(6) + "e", 0, directory));
  // The replaced entry still takes up its 4 bytes of data, so the later one starts at 20 + 4 = 24.
  EXPECT_EQ(directory.at("a").offset, 24u);
  EXPECT_EQ(directory.at("a").size, 6u);
  // Reading into the same map lets a later archive override names from an earlier one.
  ASSERT_TRUE(ReadVl2Directory(Vl2Archive({{"a", "xyz"}}), 5, directory));
  EXPECT_EQ(directory.at("a").archive, 5);
  EXPECT_EQ(directory.at("a").size, 3u);
}

TEST(Vl2Directory, DamagedDirectories) {
  // The closing `e` is required even when there are no entries, so a leading number alone is
  // refused.
  const std::pair<const char*, std::string> cases[] = {
      {"only the header size", Le32(4)},
      {"ends without e", Le32(10) + "\"a\"" + Le32(1)},
      {"a byte other than a quote or e", Le32(10) + "x"},
      {"ends inside a name", Le32(10) + "\"abc"},
      {"ends inside a size", Le32(10) + "\"abc\"" + "\x01\x02"},
      {"shorter than the header size field", "\x01\x02"},
      {"empty file", ""},
  };
  for (const auto& [what, bytes] : cases) {
    Vl2Directory directory;
    EXPECT_FALSE(ReadVl2Directory(bytes, 0, directory)) << what;
  }
  Vl2Directory directory;
  // The smallest valid directory: 4 bytes of number and the `e`, with data starting at 5.
  EXPECT_TRUE(ReadVl2Directory(Le32(5) + "e", 0, directory));
  EXPECT_TRUE(directory.empty());
}

}  // namespace
}  // namespace velmora
