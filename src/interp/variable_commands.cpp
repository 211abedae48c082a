/*
 * Implements the commands that assign to variables and calculate with them. A command reads its
 * target from the script position, then the comma and operands, and stores the result; the shared
 * script position makes that reading order part of the syntax. Calculated values for `%` variables
 * go through StoreClamped, after 32-bit arithmetic that wraps instead of overflowing, while array
 * elements are written directly. A wrong target type or an impossible operand ends in Fail.
 */
#include "interp/variable_commands.h"

#include <cmath>
#include <limits>

#include "interp/command_targets.h"

namespace velmora {
namespace {

// Stores a value into a numeric variable and applies the intlimit ranges.
void StoreClamped(EngineState& state, int n, int32_t value) {
  NumericVariable(state, n) = value;
  ClampToLimits(state.vars);
}

// Adds as unsigned because signed overflow is undefined in C++: 2147483647 + 1 becomes
// -2147483648. The intlimit ranges are applied afterwards, to the wrapped value.
int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

void Mov(EngineState& state) {
  const char mark = SkipBlanks(state.script);
  if (mark == '%') {
    const int n = ReadNumericVariableNumber(state);
    ExpectComma(state.script);
    StoreClamped(state, n, ReadNumber(state));
  } else if (mark == '?') {
    // The element is resolved before the value is read, and it is stored without the ClampToLimits
    // step of the `%` branch.
    int32_t& element = ReadArrayElement(state);
    ExpectComma(state.script);
    element = ReadNumber(state);
  } else if (mark == '$') {
    const int n = ReadStringVariableNumber(state);
    ExpectComma(state.script);
    // Read first: the expression may name the target itself.
    ByteString value;
    ReadString(state, value);
    StringVariable(state, n) = std::move(value);
  } else {
    Fail("構文エラー", "movの第一引数は数字／文字変数／配列です。");
  }
}

// mov3 … mov10: consecutive variables from the first one on.
template <int kCount>
void MovSeries(EngineState& state) {
  ExpectTargetMark(state, '%', "mov%dの第一引数は数字変数です。", kCount);
  const int first = ReadNumericVariableNumber(state);
  // The last variable written is first + kCount - 1, so mov3 accepts a first number up to
  // kVariableCount - 3. Checking before the loop means a bad range stores nothing.
  if (first > kVariableCount - kCount) Fail("エラー", "変数番号が範囲外をさしています。");
  for (int i = 0; i < kCount; ++i) {
    ExpectComma(state.script);
    // Each value is stored before the next expression is read, so later ones see earlier results:
    // `mov3 %1,5,%1,%2` puts 5 into all three. Limits are applied once, after the whole series.
    NumericVariable(state, first + i) = ReadNumber(state);
  }
  ClampToLimits(state.vars);
}

// Fills the whole last dimension of an array, index 0 upwards.
void Movl(EngineState& state) {
  if (SkipBlanks(state.script) != '?') Fail("エラー", "movlの第一引数は?数字です。");
  ArrayReference reference;
  ReadArrayReference(state, reference);
  ArrayRecord& array = FindDeclaredArray(state.vars, reference.number);
  // The reference must give every index except the last, because the command itself runs through
  // the last dimension.
  if (reference.count + 1 != array.sizes.size()) Fail("エラー", "配列の添字指定が間違っています。");
  const int32_t lastSize = array.sizes.back();
  // A size is the highest valid index, so a row holds lastSize + 1 elements. With a last size of 3
  // and a leading offset of 1, base is 4 and elements 4 to 7 are filled.
  const size_t base = LeadingOffset(array, reference) * (static_cast<size_t>(lastSize) + 1);
  for (int32_t i = 0; i <= lastSize; ++i) {
    ExpectComma(state.script);
    array.elements[base + static_cast<size_t>(i)] = ReadNumber(state);
  }
}

void Add(EngineState& state) {
  const char mark = SkipBlanks(state.script);
  if (mark == '%') {
    const int n = ReadNumericVariableNumber(state);
    ExpectComma(state.script);
    const int32_t operand = ReadNumber(state);
    StoreClamped(state, n, WrappingAdd(NumericVariable(state, n), operand));
  } else if (mark == '$') {
    const int n = ReadStringVariableNumber(state);
    ExpectComma(state.script);
    // The suffix is read into its own string before the target is touched, so adding a variable
    // holding "ab" to itself gives "abab".
    ByteString suffix;
    ReadString(state, suffix);
    ByteString& target = StringVariable(state, n);
    // The joined length must stay below kMaxStringValue; the test comes before the append, so a
    // refused addition leaves the target unchanged.
    if (target.size() + suffix.size() >= kMaxStringValue) Fail("エラー", "足し合わせた結果の文字列が長すぎます。");
    target += suffix;
  } else {
    Fail("構文エラー", "addの第一引数は数字／文字変数です。");
  }
}

// sub, mul, div, mod: `%`, N, then the variable becomes op(variable, N).
template <int32_t (*kOperation)(int32_t, int32_t)>
void ArithmeticCommand(EngineState& state, std::string_view messageUtf8) {
  const int n = ReadNumericTarget(state, messageUtf8);
  ExpectComma(state.script);
  const int32_t operand = ReadNumber(state);
  // The variable's current value is fetched only after the operand has been read, and is the
  // left-hand side of the operation.
  StoreClamped(state, n, kOperation(NumericVariable(state, n), operand));
}

int32_t Subtract(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Keeps the low 32 bits of the product: 65536 * 65536 gives 0.
int32_t Multiply(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// The one quotient that does not fit, -2^31 / -1, wraps to -2^31.
int32_t Divide(int32_t a, int32_t b) {
  if (b == 0) Fail("０除算エラー", "０で除算しました。");
  // Dividing by -1 is done as a wrapping negation, since the direct division would be undefined
  // for -2^31. Other quotients truncate toward zero: -7 / 2 is -3.
  return b == -1 ? Subtract(0, a) : a / b;
}

int32_t Remainder(int32_t a, int32_t b) {
  if (b == 0) Fail("０除算エラー", "０で剰余演算しました。");
  // -2^31 % -1 is undefined in C++, so the remainder for -1, which is 0 for any dividend, is given
  // directly. Otherwise the sign follows the dividend: -7 % 3 is -1.
  return b == -1 ? 0 : a % b;
}

void Sub(EngineState& state) { ArithmeticCommand<Subtract>(state, "subの第一引数は数字変数です。"); }
void Mul(EngineState& state) { ArithmeticCommand<Multiply>(state, "mulの第一引数は数字変数です。"); }
void Div(EngineState& state) { ArithmeticCommand<Divide>(state, "divの第一引数は数字変数です。"); }
void Mod(EngineState& state) { ArithmeticCommand<Remainder>(state, "modの第一引数は数字変数です。"); }

void Inc(EngineState& state) {
  const int n = ReadNumericTarget(state, "incの引数は数字変数です。");
  StoreClamped(state, n, WrappingAdd(NumericVariable(state, n), 1));
}

void Dec(EngineState& state) {
  const int n = ReadNumericTarget(state, "decの引数は数字変数です。");
  StoreClamped(state, n, Subtract(NumericVariable(state, n), 1));
}

// A random number 0 … range − 1; an empty range has no number to give.
int32_t RandomBelow(EngineState& state, int64_t range, std::string_view commandName) {
  if (range <= 0) Fail("エラー", "%sの範囲に入る数がありません。", ByteString(commandName));
  // For rnd2 the range can reach 2^32, so a remainder may exceed int32_t; the cast wraps it and
  // the WrappingAdd in Rnd2 brings the sum back between the bounds.
  return static_cast<int32_t>(state.vars.random.Next() % range);
}

void Rnd(EngineState& state) {
  const int n = ReadNumericTarget(state, "rndの第一引数は数字変数です。");
  ExpectComma(state.script);
  const int32_t range = ReadNumber(state);
  StoreClamped(state, n, RandomBelow(state, range, "rnd"));
}

void Rnd2(EngineState& state) {
  const int n = ReadNumericTarget(state, "rnd2の第一引数は数字変数です。");
  ExpectComma(state.script);
  const int32_t low = ReadNumber(state);
  ExpectComma(state.script);
  const int32_t high = ReadNumber(state);
  // Both bounds are included: 3 and 7 give a range of 5, offsets 0 to 4 and results 3 to 7. The
  // sum is done in 64 bits because the full int32_t span does not fit in 32; a high bound below
  // the low one gives a range of 0 or less, which RandomBelow refuses.
  const int64_t range = int64_t{high} - low + 1;
  StoreClamped(state, n, WrappingAdd(low, RandomBelow(state, range, "rnd2")));
}

// 1000 × f(degrees), rounded half away from zero. The angle conversion uses
// the constant 3.1415927, not π, so that results match what scripts expect
// (cos 90 rounds to 0 from just below it).
int32_t ScaledTrigonometry(double (*function)(double), int32_t degrees) {
  const double y = 1000.0 * function(degrees * 3.1415927 / 180.0);
  // Adding half toward the value's own sign and truncating treats both signs alike: 707.1 becomes
  // 707 and -707.1 becomes -707.
  const double rounded = std::trunc(y >= 0 ? y + 0.5 : y - 0.5);
  // tan near its poles leaves the 32-bit range; the nearest end is kept.
  if (rounded >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  // tan 90 ends here: the constant is slightly larger than π, so the angle falls just past the
  // pole and the result is hugely negative.
  if (rounded <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

void TrigonometryCommand(EngineState& state, std::string_view messageUtf8, double (*function)(double)) {
  const int n = ReadNumericTarget(state, messageUtf8);
  ExpectComma(state.script);
  StoreClamped(state, n, ScaledTrigonometry(function, ReadNumber(state)));
}

void Sin(EngineState& state) {
  // The captureless lambda selects the double overload and converts to the plain function pointer
  // that TrigonometryCommand takes.
  TrigonometryCommand(state, "sinの第一引数は数字変数です。", [](double x) { return std::sin(x); });
}
void Cos(EngineState& state) {
  TrigonometryCommand(state, "cosの第一引数は数字変数です。", [](double x) { return std::cos(x); });
}
void Tan(EngineState& state) {
  TrigonometryCommand(state, "tanの第一引数は数字変数です。", [](double x) { return std::tan(x); });
}

// The result registers of the last command that reported a result.
void GetRet(EngineState& state) {
  // The target's type picks the register: `%` and `?` receive the number, `$` the string. Neither
  // register is cleared here.
  const char mark = SkipBlanks(state.script);
  if (mark == '%') {
    StoreClamped(state, ReadNumericVariableNumber(state), state.vars.resultNumber);
  } else if (mark == '?') {
    ReadArrayElement(state) = state.vars.resultNumber;
  } else if (mark == '$') {
    StringVariable(state, ReadStringVariableNumber(state)) = state.vars.resultString;
  } else {
    Fail("構文エラー", "getretの第一引数は数字／文字変数／配列です。");
  }
}

constexpr CommandRow kCommands[] = {
    {"mov", Mov},           {"mov3", MovSeries<3>}, {"mov4", MovSeries<4>},
    {"mov5", MovSeries<5>}, {"mov6", MovSeries<6>}, {"mov7", MovSeries<7>},
    {"mov8", MovSeries<8>}, {"mov9", MovSeries<9>}, {"mov10", MovSeries<10>},
    {"movl", Movl},         {"add", Add},           {"sub", Sub},
    {"mul", Mul},           {"div", Div},           {"mod", Mod},
    {"inc", Inc},           {"dec", Dec},           {"rnd", Rnd},
    {"rnd2", Rnd2},         {"sin", Sin},           {"cos", Cos},
    {"tan", Tan},           {"getret", GetRet},
};

}  // namespace

std::span<const CommandRow> VariableCommands() { return kCommands; }

}  // namespace velmora
