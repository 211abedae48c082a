// An engine state that runs a define block from UTF-8 script text, for the
// tests of the define-only commands of each folder.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "interp/run_script.h"
#include "script/label_table.h"
#include "startup/command_registry.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {

class DefineBlockFixture : public ::testing::Test {
 protected:
  DefineBlockFixture() {
    state.interp.commands = BuildBuiltInCommands();
    ResetDefinitions(state.vars);
  }

  // Runs `*define`, the lines given and `game`.
  void RunDefineBlock(std::string_view utf8) {
    const ByteString bytes = Sjis("*define\n" + std::string(utf8) + "\ngame\n*start\nend\n");
    state.script = ScriptState{};
    state.script.buffer = bytes + ByteString(kScriptSlack, '\0');
    state.script.length = static_cast<int32_t>(bytes.size());
    ScanLabels(state);
    RunScript(state, true);
    ASSERT_TRUE(state.startup.gameStarted) << utf8;
  }

  // The error that running the define block ends with, if any.
  std::optional<FatalError> FailureOf(std::string_view utf8) {
    try {
      RunDefineBlock(utf8);
    } catch (const FatalError& error) {
      return error;
    }
    return std::nullopt;
  }

  void ExpectFailure(std::string_view utf8, std::string_view captionUtf8, std::string_view messageUtf8) {
    const std::optional<FatalError> error = FailureOf(utf8);
    ASSERT_TRUE(error.has_value()) << utf8 << ": no error, expected " << messageUtf8;
    EXPECT_EQ(error->caption, Sjis(captionUtf8)) << utf8;
    EXPECT_EQ(error->message, Sjis(messageUtf8)) << utf8;
  }

  EngineState state;
};

// An error case of a table: the define-block lines and what they report.
struct FailureCase {
  std::string_view script;
  std::string_view caption;
  std::string_view message;
};

}  // namespace velmora
