// An engine state with a script loaded from UTF-8 text, for running the value
// readers and commands on it directly.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "interp/command_table.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {

class ValuesTest : public ::testing::Test {
 protected:
  ValuesTest() { ResetDefinitions(state.vars); }

  void Load(std::string_view utf8) {
    const ByteString bytes = Sjis(utf8);
    state.script.buffer = bytes + ByteString(kScriptSlack, '\0');
    state.script.length = static_cast<int32_t>(bytes.size());
    state.script.scriptPos = 0;
  }

  // The script from the position to its end, as UTF-8 would show it.
  ByteString Rest() const {
    return state.script.buffer.substr(static_cast<size_t>(state.script.scriptPos),
                                      static_cast<size_t>(state.script.length - state.script.scriptPos));
  }

  static std::optional<FatalError> FailureOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const FatalError& error) {
      return error;
    }
    return std::nullopt;
  }

  static void ExpectFailure(const std::optional<FatalError>& error, std::string_view captionUtf8,
                            std::string_view messageUtf8) {
    ASSERT_TRUE(error.has_value()) << "no error, expected " << messageUtf8;
    EXPECT_EQ(error->caption, Sjis(captionUtf8));
    EXPECT_EQ(error->message, Sjis(messageUtf8));
  }

  // Runs the statement `utf8` (a command word and its arguments) with the
  // handler of that name from `table`.
  void Run(std::span<const CommandRow> table, std::string_view utf8) {
    Load(utf8);
    const size_t space = utf8.find(' ');
    const std::string_view name = utf8.substr(0, space);
    state.script.scriptPos = static_cast<int32_t>(space == std::string_view::npos ? utf8.size() : space);
    for (const CommandRow& row : table) {
      if (row.name == name) return row.handler(state);
    }
    FAIL() << "no command " << name;
  }

  int32_t& Num(int n) { return state.vars.nums[static_cast<size_t>(n)]; }
  ByteString& Str(int n) { return state.vars.strs[static_cast<size_t>(n)]; }

  EngineState state;
};

}  // namespace velmora
