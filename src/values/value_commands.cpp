/*
 * Handles the script commands that declare arrays, numeric and string aliases, and variable
 * ranges, reached by name through the table ValueCommands returns. Each handler reads its
 * arguments from the script position in written order, so the read calls double as the syntax, and
 * stores its result in state.vars. Bad arguments and full tables end in Fail, which does not
 * return, so the code after a check relies on it.
 */
#include "values/value_commands.h"

#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

// The element count of an array with these sizes, refusing what the table
// cannot hold.
size_t ElementCount(const VariableState& vars, const ArrayReference& sizes) {
  // A size is the largest index, so each dimension holds one element more: sizes 2 and 3 give 3 *
  // 4 = 12. Without any dimension the result would be 1.
  size_t count = 1;
  for (size_t k = 0; k < sizes.count; ++k) {
    if (sizes.indices[k] < 0)
      Fail("エラー", "配列の大きさが間違っています（第%d次元 %d）", int(k + 1), sizes.indices[k]);
    // Each factor is at most 2^31, so the product is tested before it can overflow.
    count *= static_cast<size_t>(sizes.indices[k]) + 1;
    if (count > kMaxArrayElements - vars.arrayElementCount) Fail("エラー", "配列の要素が多すぎます。");
  }
  return count;
}

void Dim(EngineState& state) {
  VariableState& vars = state.vars;
  if (SkipBlanks(state.script) != '?') Fail("エラー", "Dim文の第一引数は~数字です。");
  ArrayReference declared;
  ReadArrayReference(state, declared);
  for (const ArrayRecord& array : vars.arrays) {
    if (array.number == declared.number) Fail("エラー", "配列変数の二重宣言です。");
  }
  if (declared.count == 0) Fail("エラー", "配列変数指定が間違っています。");
  // Has to come before ElementCount and the copy of the sizes: count includes indices that were
  // read but not kept, so a larger one would run past the indices array.
  if (declared.count > kMaxArrayDimensions)
    Fail("エラー", "配列の次元が多すぎます（最大%d次元）。", int(kMaxArrayDimensions));
  if (vars.arrays.size() == kMaxArrays) Fail("エラー", "配列が多すぎます（最大%d個）。", int(kMaxArrays));
  const size_t count = ElementCount(vars, declared);
  ArrayRecord& array = vars.arrays.emplace_back();
  array.number = declared.number;
  array.sizes.assign(declared.indices.begin(), declared.indices.begin() + static_cast<ptrdiff_t>(declared.count));
  array.elements.assign(count, 0);
  vars.arrayElementCount += count;
}

template <typename Value>
void DefineAlias(EngineState& state, AliasTable<Value>& table, std::string_view tooManyUtf8,
                 std::string_view definedTwiceUtf8, Value (*readValue)(EngineState&)) {
  if (table.entries.size() == kMaxAliases) Fail("エラー", tooManyUtf8);
  ByteString name;
  ReadWord(state.script, name);
  if (table.Find(name) != nullptr) Fail("エラー", definedTwiceUtf8, name);
  ExpectComma(state.script);
  // The result of Add can be ignored because Find has already ruled out a duplicate.
  table.Add(name, readValue(state));
}

ByteString ReadStringValue(EngineState& state) {
  ByteString value;
  ReadString(state, value);
  return value;
}

void NumAlias(EngineState& state) {
  DefineAlias(state, state.vars.numAliases, "数字エイリアスが多すぎます。", "数字エイリアス%sが二重定義されています。",
              ReadNumber);
}

void StrAlias(EngineState& state) {
  DefineAlias(state, state.vars.strAliases, "文字列エイリアスが多すぎます。",
              "文字列エイリアス%sが二重定義されています。", ReadStringValue);
}

// The variable number is written without `%`: 5, or %3 for the number held in %3.
void IntLimit(EngineState& state) {
  const int32_t n = ReadNumericElement(state);
  if (n < 0 || n >= kVariableCount) Fail("エラー", "変数番号が範囲外をさしています。");
  ExpectComma(state.script);
  const int32_t lower = ReadNumber(state);
  ExpectComma(state.script);
  const int32_t upper = ReadNumber(state);
  // An upper bound of -1 lifts the range. The variable's present value stays as it is until limits
  // are next applied.
  SetLimit(state.vars, n, lower, upper);
}

constexpr CommandRow kCommands[] = {
    {"dim", Dim},
    {"numalias", NumAlias},
    {"stralias", StrAlias},
    {"intlimit", IntLimit},
};

}  // namespace

std::span<const CommandRow> ValueCommands() { return kCommands; }

}  // namespace velmora
