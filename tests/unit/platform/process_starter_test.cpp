// Command lines split by the Windows rules, and programs started without a
// shell.
#include "platform/process_starter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../script/game_folder.h"

namespace velmora::platform {
namespace {

using Arguments = std::vector<std::string>;

TEST(SplitWindowsCommandLine, QuotingAndBackslashRules) {
  const struct {
    std::string_view line;
    Arguments arguments;
  } cases[] = {
      {"", {}},
      {"  prog  a\tb  ", {"prog", "a", "b"}},
      {"\"C:\\Program Files\\x.exe\" a", {"C:\\Program Files\\x.exe", "a"}},
      {"prog \"a b\" c", {"prog", "a b", "c"}},
      {"prog a\\\\\\\"b", {"prog", "a\\\"b"}},     // 3 backslashes, quote: one backslash, a quote
      {"prog \"a\\\\\" b", {"prog", "a\\", "b"}},  // 2 backslashes, quote: one backslash, quoting ends
      {"prog a\\b\\\\c", {"prog", "a\\b\\\\c"}},   // backslashes without a quote stay
      {"prog \"a\"\"b\"", {"prog", "a\"b"}},       // "" inside quotes
      {"prog \"\"", {"prog", ""}},
      {"prog \"open", {"prog", "open"}},
      {"prog a;rm -rf x", {"prog", "a;rm", "-rf", "x"}},
      {"C:\\dir\\\"x y\" z", {"C:\\dir\\x y", "z"}},  // the program name takes no escapes
  };
  for (const auto& c : cases) EXPECT_EQ(SplitWindowsCommandLine(c.line), c.arguments) << c.line;
}

TEST(StartProgram, RunsTheProgramWithItsArgumentsAndNoShell) {
  testing::GameFolder folder;
  folder.Write("make.sh", "printf '%s' \"$1\" > \"$2\"\n");
  const auto program = StartProgram("/bin/sh make.sh \"a;b $(x)\" out.txt");
  ASSERT_TRUE(program);
  while (!WaitForProgramEnd(*program, 10)) {
  }
  ForgetFolderListings();
  EXPECT_EQ(ReadWholeFile("out.txt"), "a;b $(x)");
}

TEST(StartProgram, AProgramThatCannotBeFoundIsNotStarted) {
  EXPECT_EQ(StartProgram("no-such-program-velmora"), std::nullopt);
  EXPECT_EQ(StartProgram("   "), std::nullopt);
  EXPECT_EQ(StartProgram("./missing/program"), std::nullopt);
}

}  // namespace
}  // namespace velmora::platform
