// The readers and writers of the files kept across runs: damaged and short
// input, the writer buffer's limit, and the log format's quoting.
#include <gtest/gtest.h>

#include "persist/environment_file.h"
#include "persist/global_variables.h"
#include "persist/log_files.h"
#include "persist/persist_bytes.h"
#include "script/log_set.h"
#include "values/variables.h"

namespace velmora {
namespace {

std::string Xored(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(c ^ kLogEntryKey);
  return out;
}

TEST(PersistReader, ReadsPastTheEndAsZeroAndEmpty) {
  PersistReader in(
      std::string_view("\x01\x02\x00\x00"
                       "ab\0"
                       "c"
                       "\x05",
                       9));
  EXPECT_EQ(in.ReadInt(), 0x0201);
  EXPECT_EQ(in.ReadString(), "ab");
  EXPECT_EQ(in.ReadString(), "c\x05");  // no NUL: what was read so far
  EXPECT_EQ(in.ReadInt(), 0);
  EXPECT_EQ(in.ReadString(), "");
}

TEST(PersistReader, AShortIntegerIsFilledFromTheLowEnd) {
  PersistReader in(std::string_view("\xFF\x7F", 2));
  EXPECT_EQ(in.ReadInt(), 0x7FFF);
}

TEST(PersistReader, CutsAStringAndPassesOverTheRest) {
  PersistReader in(std::string_view("abcdef\0\x07\0\0\0", 11));
  EXPECT_EQ(in.ReadString(3), "abc");
  EXPECT_EQ(in.ReadInt(), 7);
}

TEST(PersistWriter, RefusesAFieldThatWouldReachTheBufferSize) {
  PersistWriter out;
  EXPECT_TRUE(out.AppendString(std::string(kPersistBufferBytes - 6, 'a')));
  EXPECT_TRUE(out.AppendInt(-1));  // one byte short of the size
  EXPECT_EQ(out.Bytes().size(), kPersistBufferBytes - 1);
  EXPECT_FALSE(out.AppendString(""));  // would take it to the size
  EXPECT_FALSE(out.AppendInt(0));
  EXPECT_EQ(out.Bytes().size(), kPersistBufferBytes - 1);
}

TEST(GlobalVariables, RoundTripFromTheBorderUp) {
  VariableState vars;
  vars.globalBorder = 4094;
  vars.nums[4093] = 1;  // local: not written
  vars.nums[4094] = -2;
  vars.strs[4095] = "x";
  const std::optional<std::string> bytes = ComposeGlobalVariables(vars);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, std::string("\xFE\xFF\xFF\xFF\0\0\0\0\0x\0", 11));
  VariableState loaded;
  loaded.globalBorder = 4094;
  loaded.nums[4095] = 9;
  ParseGlobalVariables(*bytes, loaded);
  EXPECT_EQ(loaded.nums[4094], -2);
  EXPECT_EQ(loaded.nums[4095], 0);
  EXPECT_EQ(loaded.strs[4095], "x");
}

TEST(GlobalVariables, TooMuchForTheBufferIsRefused) {
  VariableState vars;
  vars.globalBorder = 4000;
  for (int n = 4000; n < 4030; ++n) vars.strs[static_cast<size_t>(n)] = std::string(8000, 'a');
  EXPECT_FALSE(ComposeGlobalVariables(vars));
}

TEST(GlobalVariables, ABorderOutsideTheTableReadsNothingOutsideIt) {
  VariableState vars;
  for (const int border : {-5, 4096, 100000}) {
    vars.globalBorder = border;
    ParseGlobalVariables(std::string(64, '\x01'), vars);
    EXPECT_TRUE(ComposeGlobalVariables(vars)) << border;
  }
}

TEST(LogFiles, ComposeAndParseRoundTrip) {
  LogSet log;
  log.Add("bg/a.bmp");
  log.Add("\xDD\x82\xA0");  // the key byte itself, and a two-byte character
  const std::string bytes = ComposeLog(log);
  EXPECT_EQ(bytes, "2\n\"" + Xored("BG\\A.BMP") + "\"\"" + Xored("\xDD\x82\xA0") + "\"");
  LogSet loaded;
  ParseLog(bytes, loaded);
  EXPECT_EQ(loaded.Entries(), log.Entries());
}

TEST(LogFiles, DamagedFiles) {
  const struct {
    std::string bytes;
    std::vector<ByteString> entries;
  } cases[] = {
      {"", {}},
      {"-4\n\"" + Xored("A") + "\"", {}},
      {"abc", {}},
      // A count beyond the entries: the rest are empty (and one empty entry is kept).
      {"5\n\"" + Xored("A") + "\"", {"A", ""}},
      // An entry without its opening quote is empty, and the next starts as if one had been read.
      {"3\nx" + Xored("B") + "\"\"" + Xored("C") + "\"", {"", "B", "C"}},
      // The end of the file ends the entry being read.
      {"2\n\"" + Xored("D"), {"D", ""}},
      {"1 \r\n\t\"" + Xored("F") + "\"", {"F"}},
  };
  for (const auto& c : cases) {
    LogSet log;
    log.Add("OLD");
    ParseLog(c.bytes, log);
    EXPECT_EQ(log.Entries(), c.entries) << c.bytes;
  }
}

// 0xFF, which no Shift-JIS text holds, is the one byte the key turns into a quote.
TEST(LogFiles, AnEntryHoldingTheByteThatBecomesAQuoteEndsEarly) {
  LogSet log;
  log.Add("G\xFFH");
  LogSet loaded;
  ParseLog(ComposeLog(log), loaded);
  EXPECT_EQ(loaded.Entries(), std::vector<ByteString>{"G"});
}

TEST(LogFiles, AHugeCountIsCutToTheLogsCapacity) {
  LogSet log;
  ParseLog("2147483647\n", log);
  EXPECT_EQ(log.Entries().size(), 1u);  // all empty, so one entry
  std::string many = "20000\n";
  for (int i = 0; i < 20000; ++i) many += "\"" + Xored(std::to_string(i)) + "\"";
  ParseLog(many, log);
  EXPECT_EQ(log.Entries().size(), kLogSetCapacity);
}

TEST(LogFiles, EntriesAreCutTo511Bytes) {
  LogSet log;
  ParseLog("2\n\"" + Xored(std::string(600, 'A')) + "\"\"" + Xored("B") + "\"", log);
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_EQ(log.Entries()[0].size(), 511u);
  EXPECT_EQ(log.Entries()[1], "B");
}

TEST(EnvironmentFile, AShortFileGivesZerosAndEmptyStrings) {
  const EnvironmentRecord r = ParseEnvironment(std::string("\x01\0\0\0\x02\0\0\0\x03\0\0\0\0\0\0\0face", 20));
  EXPECT_EQ(r.fullScreen, 1);
  EXPECT_EQ(r.soundOn, 2);
  EXPECT_EQ(r.menuSpeedIndex, 3);
  EXPECT_EQ(r.face, "face");
  EXPECT_EQ(r.cdAudioEnabled, 0);
  EXPECT_EQ(r.saveDirectory, "");
  EXPECT_EQ(r.autoModeTime, 0);
}

TEST(EnvironmentFile, OverlongStringsAreCut) {
  std::string bytes(16, '\0');
  bytes += std::string(300, 'f') + '\0';
  const EnvironmentRecord r = ParseEnvironment(bytes);
  EXPECT_EQ(r.face.size(), kMaxEnvironmentString);
  EXPECT_EQ(r.cdAudioEnabled, 0);
}

}  // namespace
}  // namespace velmora
