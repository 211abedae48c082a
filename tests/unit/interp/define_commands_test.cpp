/*
 * Runs small define blocks through the label scan and the script runner, then checks what the
 * commands leave in the engine state. The fixture puts a fragment between a `*define` and a
 * `*start` label, so a test supplies only the command lines. Each fragment ends in `game`, after
 * which `gameStarted` is expected to be set. Expected texts are converted to Shift-JIS, the
 * encoding of the script buffer.
 */
#include "interp/define_commands.h"

#include <gtest/gtest.h>

#include "interp/run_script.h"
#include "script/label_table.h"
#include "startup/command_registry.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

class DefineBlockTest : public ::testing::Test {
 protected:
  // The state is built once per test, so a test that runs several blocks carries settings from one
  // to the next unless it resets them.
  DefineBlockTest() {
    state.interp.commands = BuildBuiltInCommands();
    ResetDefinitions(state.vars);
  }

  // Runs the define block of a script made of `utf8` after the label.
  void RunDefineBlock(std::string_view utf8) {
    // `length` counts the script bytes alone, while the buffer holds kScriptSlack zero bytes
    // beyond them. The labels are scanned after both are set, and again for each block, because
    // new text moves `*start`.
    const ByteString bytes = Sjis("*define\n" + std::string(utf8) + "\n*start\n");
    state.script.buffer = bytes + ByteString(kScriptSlack, '\0');
    state.script.length = static_cast<int32_t>(bytes.size());
    ScanLabels(state);
    RunScript(state, true);
  }

  EngineState state;
};

TEST_F(DefineBlockTest, SwitchesAreOffUntilTheirCommandRuns) {
  RunDefineBlock("mode_ext\ngame");
  const DefineSettings defaults;
  const DefineSettings& s = state.defineSettings;
  EXPECT_EQ(s.versionText, defaults.versionText);
  EXPECT_EQ(s.creditLine, defaults.creditLine);
  for (const bool on : {s.noLoadError, s.waveDemo, s.wheelEndsButtonWait, s.escSpaceEndButtonWait, s.skipKeyNeedsAlt,
                        s.errorSave, s.noMouseTracking, s.hideLowSpritesInMenu}) {
    EXPECT_FALSE(on);
  }
  EXPECT_TRUE(state.startup.gameStarted);
}

struct SwitchCase {
  std::string_view command;
  // A pointer to member lets one loop read each flag by its table row.
  bool DefineSettings::*setting;
};

TEST_F(DefineBlockTest, EachSwitchTurnsOnItsOwnSetting) {
  const SwitchCase cases[] = {
      {"noloaderror", &DefineSettings::noLoadError},      {"mode_wave_demo", &DefineSettings::waveDemo},
      {"usewheel", &DefineSettings::wheelEndsButtonWait}, {"USEESCSPC", &DefineSettings::escSpaceEndButtonWait},
      {"ctrlalt", &DefineSettings::skipKeyNeedsAlt},      {"errorsave", &DefineSettings::errorSave},
      {"mode_omevra", &DefineSettings::noMouseTracking},  {"mode_tirel", &DefineSettings::hideLowSpritesInMenu},
  };
  for (const SwitchCase& c : cases) {
    // Without the reset, a switch from an earlier row would still be on. After `ctrlalt`, for
    // example, only skipKeyNeedsAlt may be true and the other seven must be false.
    state.defineSettings = DefineSettings{};
    RunDefineBlock(std::string(c.command) + ":game");
    for (const SwitchCase& other : cases) {
      EXPECT_EQ(state.defineSettings.*other.setting, other.setting == c.setting) << c.command << " / " << other.command;
    }
  }
}

TEST_F(DefineBlockTest, VersionstrReplacesBothTexts) {
  // Blanks around the comma are skipped, and `+` joins two literals into one argument.
  RunDefineBlock("versionstr \"わたしのゲーム 1.0\" , \"作：\" + \"誰か\"\ngame");
  EXPECT_EQ(state.defineSettings.versionText, Sjis("わたしのゲーム 1.0"));
  EXPECT_EQ(state.defineSettings.creditLine, Sjis("作：誰か"));
}

TEST_F(DefineBlockTest, DefsubDeclaresLowerCaseNames) {
  RunDefineBlock("defsub MyCommand\ndefsub other_2\ngame");
  EXPECT_TRUE(state.interp.userCommands.contains("mycommand"));
  EXPECT_TRUE(state.interp.userCommands.contains("other_2"));
  EXPECT_EQ(state.interp.userCommands.size(), 2u);
}

TEST_F(DefineBlockTest, DefsubWithoutANameIsAnError) {
  try {
    RunDefineBlock("defsub *label\ngame");
    FAIL() << "no error";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.caption, Sjis("構文エラー"));
    EXPECT_EQ(error.message, Sjis("defsubの引数は命令名です。"));
  }
}

}  // namespace
}  // namespace velmora
