/*
 * Runs the archive lookups against small archives that the tests write to disk. A VLA name is
 * found by scanning the archives' directories until BuildVlaIndex has run and through the index
 * afterwards, so several tests ask in both states. VL2 lookups answer from what LoadVl2Directories
 * has read, so that call comes first. Later tests go through LocateFile and ExtractToTempFile,
 * which combine the places a file can be in, and through the readers that decode an entry by its
 * type. The settings in `state.archive`, changed directly or by a define block, decide which
 * places take part.
 */
#include <gtest/gtest.h>

#include "archive/decompression.h"
#include "archive/file_lookup.h"
#include "archive/lzss_encoder.h"
#include "archive/vl2_directory.h"
#include "archive/vla_index.h"
#include "archive_bytes.h"
#include "archive_fixture.h"
#include "bit_stream.h"
#include "graphics/surface.h"

namespace velmora {
namespace {

using namespace test;

class LookupTest : public ArchiveFixture {
 protected:
  // BuildVlaIndex leaves the index unbuilt while this is false, and LocateFile passes over the VLA
  // archives.
  LookupTest() { state.archive.vlaEnabled = true; }

  // The archive path and the bytes of a VLA hit, or "" when there is none.
  std::pair<std::string, std::string> Vla(std::string_view name) {
    const auto entry = FindVlaEntry(state, name);
    if (!entry) return {"", ""};
    // A found entry that cannot be read gives "(unreadable)", which keeps it apart from an entry
    // of zero bytes.
    return {entry->archivePath, ReadVlaEntry(*entry).value_or("(unreadable)")};
  }
  // The same, before and after the index is built.
  void ExpectVlaBothWays(std::string_view name, const std::pair<std::string, std::string>& expected) {
    // This lookup has to come before the build: once the index exists, a name it holds is no
    // longer looked up by the scan.
    EXPECT_EQ(Vla(name), expected) << name << " before the index";
    BuildVlaIndex(state);
    ASSERT_TRUE(state.archive.vlaIndex.Built());
    EXPECT_EQ(Vla(name), expected) << name << " through the index";
  }
};

using Hit = std::pair<std::string, std::string>;
// The empty path is what marks a miss; a hit on an empty entry still carries its archive's path.
const Hit kNoHit{"", ""};

TEST_F(LookupTest, EarlierVlaArchiveWins) {
  Write("arc.vla", VlaArchive({{"same.txt", "from arc"}, {"first.txt", "1"}}));
  Write("arc1.vla", VlaArchive({{"other.txt", "o"}, {"same.txt", "from arc1"}}));
  ExpectVlaBothWays("same.txt", {"arc.vla", "from arc"});
  EXPECT_EQ(Vla("other.txt"), Hit("arc1.vla", "o"));
  // Two entries in each archive, less the shared same.txt: 2 + 2 - 1 = 3 records.
  EXPECT_EQ(state.archive.vlaIndex.Size(), 3u);
}

TEST_F(LookupTest, MissingArchiveNumberEndsTheSequence) {
  Write("arc.vla", VlaArchive({{"zero", "0"}}));
  Write("arc1.vla", VlaArchive({{"one", "1"}}));
  // arc2.vla is absent, so the numbering ends after arc1.vla and this archive adds nothing to the
  // scan or the index.
  Write("arc3.vla", VlaArchive({{"three", "3"}}));
  EXPECT_EQ(Vla("three"), kNoHit);
  ExpectVlaBothWays("one", {"arc1.vla", "1"});
  EXPECT_EQ(Vla("three"), kNoHit);
  EXPECT_EQ(state.archive.vlaIndex.Size(), 2u);
}

TEST_F(LookupTest, NamesAreNormalisedBeforeEveryLookup) {
  Write("arc.vla", VlaArchive({{"bg\\room.bmp", "lower"}, {"BG\\Hall.bmp", "mixed"}}));
  EXPECT_EQ(Vla("BG/Room.BMP"), Hit("arc.vla", "lower"));
  EXPECT_EQ(Vla("bg\\hall.bmp"), kNoHit);  // the scan compares stored names as they are
  // Through the index the case of a stored name no longer matters, so BG\Hall.bmp, which the scan
  // could not match, becomes a hit.
  BuildVlaIndex(state);
  EXPECT_EQ(Vla("BG/Room.BMP"), Hit("arc.vla", "lower"));
  EXPECT_EQ(Vla("bg/HALL.bmp"), Hit("arc.vla", "mixed"));
}

TEST_F(LookupTest, PrefixBytesAreSkippedAndAddedBack) {
  Write("arc.vla", VlaArchive({{"skip", "abc"}, {"p.txt", "payload"}}, 2));
  state.archive.twoByteVlaPrefix = true;
  const auto entry = FindVlaEntry(state, "p.txt");
  ASSERT_TRUE(entry);
  // The header is a 16-bit entry count and a 32-bit data offset. An entry is its name with a
  // closing zero byte, then 13 bytes: a type and three 32-bit numbers. That makes 6 + 18 + 19 =
  // 43, and "abc" comes first in the data, so the payload is at 46.
  const uint32_t dataOffset = 6 + (5 + 13) + (6 + 13);  // header and two directory entries
  EXPECT_EQ(entry->absoluteOffset, dataOffset + 3);
  // absoluteOffset leaves the two prefix bytes out and FilePosition adds them: 46 becomes 48.
  // Reading at 46 would start inside "abc".
  EXPECT_EQ(entry->FilePosition(), 2u + dataOffset + 3);
  EXPECT_EQ(ReadVlaEntry(*entry), "payload");
  ExpectVlaBothWays("p.txt", {"arc.vla", "payload"});
}

TEST_F(LookupTest, ArchiveFolderAndAdditionalFolder) {
  // One folder is given with a trailing backslash and the other without; both archive paths come
  // out with a single separator.
  RunDefineBlock("vladir \"data\\\"\naddvladir \"extra\"");
  Write("data/arc.vla", VlaArchive({{"main.txt", "m"}}));
  Write("extra/arc.vla", VlaArchive({{"extra.txt", "x"}, {"main.txt", "shadowed"}}));
  EXPECT_EQ(Vla("main.txt"), Hit("data\\arc.vla", "m"));
  // Missing data\arc1.vla ends the scan of the archive folder; the additional one is scanned next.
  ExpectVlaBothWays("extra.txt", {"extra\\arc.vla", "x"});
  // The same question as above, now answered by the index: the archive folder still goes before
  // the additional one.
  EXPECT_EQ(Vla("main.txt"), Hit("data\\arc.vla", "m"));
  EXPECT_EQ(Vla("absent"), kNoHit);
}

TEST_F(LookupTest, AdditionalArchiveIsIndexedAfterAllTenMainOnes) {
  for (int n = 0; n < 10; ++n) {
    Write(n == 0 ? "arc.vla" : "arc" + std::to_string(n) + ".vla", VlaArchive({{"n" + std::to_string(n), "d"}}));
  }
  // n9 is also in arc9.vla, the last of the main archives, so it shows that even the tenth one
  // goes before the additional folder.
  Write("extra/arc.vla", VlaArchive({{"extra.txt", "x"}, {"n9", "shadowed"}}));
  RunDefineBlock("addvladir \"extra\"");
  BuildVlaIndex(state);
  // Ten main entries and extra.txt; the second n9 adds no record.
  EXPECT_EQ(state.archive.vlaIndex.Size(), 11u);
  const VlaRecord* record = state.archive.vlaIndex.Find("extra.txt");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->archive, kExtraArchiveNumber);
  EXPECT_EQ(Vla("extra.txt"), Hit("extra\\arc.vla", "x"));
  EXPECT_EQ(Vla("n9"), Hit("arc9.vla", "d"));
}

TEST_F(LookupTest, DamagedDirectoryEndsTheBuildAndTheScan) {
  const std::string good = VlaArchive({{"a", "1"}, {"b", "2"}});
  Write("arc.vla", Be16(3) + good.substr(2));  // one entry more than there are
  Write("arc1.vla", VlaArchive({{"later", "L"}}));
  Write("extra/arc.vla", VlaArchive({{"later", "X"}}));
  state.archive.extraArchiveFolder = "extra";
  EXPECT_EQ(Vla("b").first, "arc.vla");
  EXPECT_EQ(Vla("later"), kNoHit);  // neither arc1.vla nor the additional folder is tried
  BuildVlaIndex(state);
  // a and b were recorded before the damage was met and stay usable; neither archive's "later" got
  // in.
  EXPECT_EQ(state.archive.vlaIndex.Size(), 2u);
  EXPECT_EQ(Vla("b").first, "arc.vla");
  EXPECT_EQ(Vla("later"), Hit("extra\\arc.vla", "X"));  // the index misses it; the additional folder is scanned
}

TEST_F(LookupTest, IndexIsBuiltOnceAndOnlyWhenEnabled) {
  Write("arc.vla", VlaArchive({{"a", "1"}}));
  state.archive.vlaEnabled = false;
  BuildVlaIndex(state);
  // The refused build must not count as done, or the build after enabling would be skipped.
  EXPECT_FALSE(state.archive.vlaIndex.Built());
  state.archive.vlaEnabled = true;
  BuildVlaIndex(state);
  Write("arc.vla", VlaArchive({{"b", "2"}}));
  // The index is already built, so this call does not read the rewritten archive: a stays and b is
  // not seen.
  BuildVlaIndex(state);
  EXPECT_NE(state.archive.vlaIndex.Find("a"), nullptr);
  EXPECT_EQ(state.archive.vlaIndex.Find("b"), nullptr);
}

TEST_F(LookupTest, EntriesPastTheEndOfTheArchiveAreCutNotOverrun) {
  // Three entries of 15 directory bytes each; the data area holds two bytes.
  auto entry = [](const char* name, char type, uint32_t offset, uint32_t size) {
    // The zero byte is added as a char because a "\0" literal would add nothing. A one-letter name
    // gives 2 + 1 + 3 * 4 = 15 bytes.
    return std::string(name) + '\0' + type + Be32(offset) + Be32(size) + Be32(size);
  };
  // The data area starts at 51 and the file ends at 53. So a gets two of its 100 bytes, and b,
  // which starts far past the end, is a hit with no bytes. For c the bits of A0 80 are a flag 1,
  // then 01000001 for 'A', then seven zeros, too few for another token.
  Write("arc.vla", Be16(3) + Be32(6 + 45) + entry("a", 0, 0, 100) + entry("b", 0, 0xFFFFFF00, 4) +
                       entry("c", 2, 0, 0xFFFFFFFF) + "\xA0\x80");
  EXPECT_EQ(Vla("a"), Hit("arc.vla", "\xA0\x80"));
  EXPECT_EQ(Vla("b"), Hit("arc.vla", ""));
  // Stored and unpacked sizes of 4 GiB: the stream is the two bytes the file has.
  EXPECT_EQ(Vla("c"), Hit("arc.vla", "A"));
}

// Unlike LookupTest, this does not switch the VLA archives on.
class Vl2LookupTest : public ArchiveFixture {};

// VL2 differs from VLA twice: a higher number replaces an equal name from a lower one, and the
// missing 01, 02 and 04 do not end the loading.
TEST_F(Vl2LookupTest, LaterArchivesWinAndGapsAreSkipped) {
  Write("00.vl2", Vl2Archive({{"same.bmp", "from 00"}, {"only00", "0"}}));
  Write("03.vl2", Vl2Archive({{"only03", "3"}}));
  Write("05.vl2", Vl2Archive({{"Same.BMP", "from 05"}}));
  LoadVl2Directories(state);
  ASSERT_TRUE(Vl2InUse(state));
  const auto same = FindVl2Entry(state, "SAME.bmp");
  ASSERT_TRUE(same);
  EXPECT_EQ(same->archivePath, "05.vl2");
  EXPECT_EQ(ReadVl2Entry(*same), "from 05");
  EXPECT_EQ(FindVl2Entry(state, "only00")->archivePath, "00.vl2");
  EXPECT_EQ(ReadVl2Entry(*FindVl2Entry(state, "only03")), "3");
}

TEST_F(Vl2LookupTest, NamesAreLowerCasedButSlashesStay) {
  const std::string longName(300, 'n');
  Write("00.vl2", Vl2Archive({{"bg\\a.bmp", "a"}, {longName.substr(0, 255), "cut"}, {longName, "long"}}));
  LoadVl2Directories(state);
  EXPECT_TRUE(FindVl2Entry(state, "BG\\A.BMP"));
  EXPECT_FALSE(FindVl2Entry(state, "bg/a.bmp"));
  // The full 300-letter name yields the entry stored under its first 255 letters, not the one
  // stored under the whole name.
  EXPECT_EQ(ReadVl2Entry(*FindVl2Entry(state, longName)), "cut");  // a request is cut to 255 bytes
}

// The absence of 00.vl2 is not a gap like the others: it leaves VL2 out of use altogether.
TEST_F(Vl2LookupTest, WithoutArchiveZeroNothingIsRead) {
  Write("01.vl2", Vl2Archive({{"a", "a"}}));
  LoadVl2Directories(state);
  EXPECT_FALSE(Vl2InUse(state));
  EXPECT_FALSE(FindVl2Entry(state, "a"));
}

TEST_F(Vl2LookupTest, DamagedDirectoryIsFatal) {
  Write("00.vl2", Vl2Archive({{"a", "a"}}));
  // A damaged archive is not passed over as a missing one is, and the message names the file at
  // fault even though 00.vl2 loaded well.
  Write("03.vl2", Le32(20) + "\"a\"" + Le32(1));  // no closing 'e'
  const auto error = Failure([&] { LoadVl2Directories(state); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->caption, Sjis("エラー"));
  EXPECT_EQ(error->message, Sjis("アーカイブ\"03.vl2\"が壊れています！"));
}

TEST_F(Vl2LookupTest, ReloadReplacesEqualNamesAndKeepsOthers) {
  Write("00.vl2", Vl2Archive({{"a", "old"}, {"b", "b"}}));
  LoadVl2Directories(state);
  // The new content is one byte longer, so a record that kept the old size would read "new".
  Write("00.vl2", Vl2Archive({{"a", "new!"}}));
  LoadVl2Directories(state);
  EXPECT_EQ(ReadVl2Entry(*FindVl2Entry(state, "a")), "new!");
  // b is gone from the file and its record is left from the first load, so the test asks for its
  // presence and does not read it.
  EXPECT_TRUE(FindVl2Entry(state, "b"));
}

// The same name on disk, in a VL2 archive, in a VLA archive and in an
// archive registered with `arc`: each place is used only when the ones
// before it do not have the name.
TEST_F(LookupTest, LookupOrderWithTheSameNameEverywhere) {
  Write("same.txt", "disk");
  Write("00.vl2", Vl2Archive({{"same.txt", "vl2"}}));
  Write("arc.vla", VlaArchive({{"same.txt", "vla"}}));
  Write("data.sar", BuiltinArchive({{"same.txt", "sar"}}));
  // No such library is written to disk; this plug-in name selects the built-in format.
  RunDefineBlock(R"(arc "data.sar|vlunarc.dll")");
  state.archive.vlaEnabled = true;
  LoadVl2Directories(state);
  BuildVlaIndex(state);

  auto read = [&](const char* name) {
    const FileLocation location = LocateFile(state, name);
    return std::pair(location.kind, ReadLocatedFile(name, location).value_or("-"));
  };
  using Kind = FileLocation::Kind;
  EXPECT_EQ(read("same.txt"), std::pair(Kind::Disk, std::string("disk")));
  // From here each step takes away the place that answered last: the file on disk, then VL2, then
  // VLA.
  Remove("same.txt");
  EXPECT_EQ(read("same.txt"), std::pair(Kind::Vl2, std::string("vl2")));
  // This also clears the way for the extractions below, which fail while VL2 is in use.
  state.archive.vl2InUse = false;
  EXPECT_EQ(read("SAME.txt"), std::pair(Kind::Vla, std::string("vla")));

  ByteString name = "same.txt";
  // On success `name` is overwritten with the path of the copy, so it has to be set again before
  // the next call.
  ASSERT_TRUE(ExtractToTempFile(state, name));
  EXPECT_EQ(Contents(name), "vla");
  state.archive.vlaEnabled = false;
  // LocateFile does not cover archives registered with `arc`; the extraction that follows does
  // find the name in data.sar.
  EXPECT_EQ(read("same.txt").first, Kind::Missing);
  name = "SAME.TXT";
  ASSERT_TRUE(ExtractToTempFile(state, name));
  EXPECT_EQ(name, TempFolder() + "/same.txt");  // the built-in format names the copy lower-cased
  EXPECT_EQ(Contents(name), "sar");
  name = "nowhere.txt";
  EXPECT_FALSE(ExtractToTempFile(state, name));
}

TEST_F(LookupTest, TemporaryCopiesOfVlaEntries) {
  const std::string text = "Some text that repeats, repeats, repeats and repeats.";
  Write("arc.vla", VlaArchive({{"dir\\plain.txt", "stored bytes"},
                               {"packed.txt", LzssEncode(text), 2, uint32_t(text.size())},
                               {"pic.spb", "\x00\x01\x00\x01", 1}}));
  ByteString name = "DIR/Plain.TXT";
  ASSERT_TRUE(ExtractToTempFile(state, name));
  // The copy is named after the last element of the request, in the request's own case, not after
  // the stored name.
  EXPECT_EQ(name, TempFolder() + "/Plain.TXT");
  EXPECT_EQ(Contents(name), "stored bytes");
  name = "packed.txt";
  ASSERT_TRUE(ExtractToTempFile(state, name));
  EXPECT_EQ(Contents(name), text);

  // The entry is found, but type 1 is a picture that ReadVlaEntry gives no bytes for. That is a
  // fatal error, whereas an unknown name just returns false.
  const auto error = Failure([&] {
    ByteString spb = "pic.spb";
    ExtractToTempFile(state, spb);
  });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, Sjis("pic.spbが開けませんでした。"));
}

TEST_F(LookupTest, TemporaryCopyKeepsTwoByteCharactersWhole) {
  const ByteString omote = Sjis("表");  // its second byte is 0x5C
  Write("arc.vla", VlaArchive({{"dir\\" + omote + ".txt", "omote"}}));
  ByteString name = "dir/" + omote + ".txt";
  // 0x5C is also the backslash. Splitting byte by byte would cut the character in two and name the
  // copy ".txt".
  ASSERT_TRUE(ExtractToTempFile(state, name));
  EXPECT_EQ(name, TempFolder() + "/" + omote + ".txt");
  EXPECT_EQ(platform::ReadWholeFile(name), "omote");
}

TEST_F(LookupTest, TemporaryCopyRefusesNamesThatLeaveTheFolder) {
  const std::string tooLong(300, 'l');
  // All three names exist in the archive, so the failures come from the names and not from a miss.
  Write("arc.vla", VlaArchive({{"x\\..", "up"}, {"x\\", "no name"}, {"x\\" + tooLong, "long"}}));
  for (const std::string& bad : {std::string("x/.."), std::string("x\\"), "x/" + tooLong}) {
    const auto error = Failure([&] {
      ByteString name = bad;
      ExtractToTempFile(state, name);
    });
    ASSERT_TRUE(error) << bad;
    ByteString shown = bad;
    // The message shows the name with backslashes: "x/.." is reported as "x\..".
    for (char& c : shown) c = c == '/' ? '\\' : c;
    EXPECT_EQ(error->message, shown + Sjis("が開けませんでした。")) << bad;
  }
}

TEST_F(LookupTest, TemporaryCopyIsRefusedWhileVl2IsInUse) {
  Write("00.vl2", Vl2Archive({{"a", "a"}}));
  LoadVl2Directories(state);
  const auto error = Failure([&] {
    // 00.vl2 holds this name, so the failure comes from VL2 being in use and not from a miss.
    ByteString name = "a";
    ExtractToTempFile(state, name);
  });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, Sjis("VL2はテンポラリファイルへの展開に対応していません。（とりあえず）"));
}

TEST_F(LookupTest, ReadsAndDecodesEntriesByType) {
  const std::string bmp = "BM" + std::string(200, 'x');
  BitStream spb;
  spb.Bits(1, 16).Bits(1, 16);
  // A 1 x 1 picture: each channel is its 8-bit value and a 3-bit code 0, which keeps that value
  // for the group.
  for (uint32_t value : {1, 2, 3}) spb.Bits(value, 8).Bits(0, 3);
  Write("arc.vla",
        VlaArchive(
            {{"a.bmp", LzssEncode(bmp), 2, uint32_t(bmp.size())}, {"b.bmp", spb.Bytes(), 1}, {"c.jpg", "jpeg bytes"}}));
  const auto a = FindVlaEntry(state, "a.bmp");
  ASSERT_TRUE(a);
  EXPECT_EQ(ReadVlaEntry(*a, 20), bmp);
  // The stored bytes come back still compressed, while ReadVlaEntry unpacks type 2.
  EXPECT_EQ(ReadVlaStoredBytes(*a), LzssEncode(bmp));
  const auto b = FindVlaEntry(state, "b.bmp");
  // Type 1 entries have to go through DecodeVlaSpbEntry, which fills a surface instead of
  // returning bytes.
  EXPECT_FALSE(ReadVlaEntry(*b));
  Surface surface;
  ASSERT_TRUE(DecodeVlaSpbEntry(*b, surface));
  EXPECT_EQ(surface.width, 1);
  EXPECT_EQ(surface.Row(0)[2], 3);
  EXPECT_EQ(ReadVlaEntry(*FindVlaEntry(state, "c.jpg")), "jpeg bytes");
}

}  // namespace
}  // namespace velmora
