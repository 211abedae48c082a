/*
 * Answers script queries about the clock, ini values, registry values and the engine version. Each
 * command reads its target variable numbers from the script first, then any string arguments, asks
 * the platform layer, and writes the result into the variable store. Arguments are consumed
 * strictly left to right from the shared script position, so the order of the reads is the
 * command's syntax.
 */
#include "interp/system_commands.h"

#include "interp/command_targets.h"
#include "platform/ini_file.h"
#include "platform/registry_file.h"

namespace velmora {
namespace {

constexpr int32_t kEngineVersion = 293;

// Holds variable numbers, not values; the variables are written only after all three targets have
// been read.
struct ThreeTargets {
  int first = 0;
  int second = 0;
  int third = 0;
};

ThreeTargets ReadThreeTargets(EngineState& state, std::string_view first, std::string_view second,
                              std::string_view third) {
  ThreeTargets targets;
  targets.first = ReadNumericTarget(state, first);
  ExpectComma(state.script);
  targets.second = ReadNumericTarget(state, second);
  ExpectComma(state.script);
  targets.third = ReadNumericTarget(state, third);
  return targets;
}

void Date(EngineState& state) {
  const ThreeTargets t = ReadThreeTargets(state, "dateの第一引数は数字変数です。", "dateの第ニ引数は数字変数です。",
                                          "dateの第三引数は数字変数です。");
  // One clock reading serves all three stores, so the date cannot be split across midnight.
  const platform::WallTime now = state.platform->WallClock();
  // Only the last two digits of the year are kept: 2005 is stored as 5, without a leading zero.
  NumericVariable(state, t.first) = now.year % 100;
  NumericVariable(state, t.second) = now.month;
  NumericVariable(state, t.third) = now.day;
}

void Time(EngineState& state) {
  const ThreeTargets t = ReadThreeTargets(state, "timeの第一引数は数字変数です。", "timeの第ニ引数は数字変数です。",
                                          "timeの第三引数は数字変数です。");
  // Taken once, so hour, minute and second belong to the same moment even if a second passes
  // between the stores.
  const platform::WallTime now = state.platform->WallClock();
  NumericVariable(state, t.first) = now.hour;
  NumericVariable(state, t.second) = now.minute;
  NumericVariable(state, t.third) = now.second;
}

void GetIni(EngineState& state) {
  const int n = ReadStringTarget(state, "getiniの第一引数は文字変数です。");
  ExpectComma(state.script);
  const ByteString file = ReadStringArgument(state);
  ExpectComma(state.script);
  const ByteString section = ReadStringArgument(state);
  ExpectComma(state.script);
  const ByteString key = ReadStringArgument(state);
  // The target is looked up by number after the file, section and key have been read in that
  // order.
  StringVariable(state, n) = ByteString(platform::ReadIniValue(file, section, key));
}

void GetReg(EngineState& state) {
  const int n = ReadStringTarget(state, "getregの第一引数は文字変数です。");
  ExpectComma(state.script);
  const ByteString keyPath = ReadStringArgument(state);
  ExpectComma(state.script);
  const ByteString valueName = ReadStringArgument(state);
  StringVariable(state, n) = ByteString(platform::ReadUserRegistryValue(keyPath, valueName));
}

void GetVersion(EngineState& state) {
  const int n = ReadNumericTarget(state, "getversionの第一引数は数字変数です。");
  NumericVariable(state, n) = kEngineVersion;
  // The intlimit ranges apply to this result too, so a script may see a limited value.
  ClampToLimits(state.vars);
}

constexpr CommandRow kCommands[] = {
    {"date", Date}, {"time", Time}, {"getini", GetIni}, {"getreg", GetReg}, {"getversion", GetVersion},
};

}  // namespace

std::span<const CommandRow> SystemCommands() { return kCommands; }

}  // namespace velmora
