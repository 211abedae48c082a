// The value readers: numeric elements and expressions, string elements and
// expressions, read straight from the script at the script position.
#pragma once

#include <array>
#include <cstdint>

#include "startup/byte_string.h"
#include "values/variables.h"

namespace velmora {

struct EngineState;

constexpr size_t kMaxStringValue = 8190;

// %n, ?n[i]…, [expression], a literal, -literal, or a numeric alias.
int32_t ReadNumericElement(EngineState& state);
// A numeric expression; stops on the first byte that cannot continue it.
int32_t ReadNumber(EngineState& state);
// $n, "literal", (file) A B, [label] A B, or a string alias; appended to `out`.
void AppendStringElement(EngineState& state, ByteString& out);
// String elements joined with `+`, into `out` (replacing what it held).
void ReadString(EngineState& state, ByteString& out);

// Variable references for commands that store: the checked number after the mark.
int ReadNumericVariableNumber(EngineState& state);
int ReadStringVariableNumber(EngineState& state);

// An array reference as written: `?`, the array number, bracketed indices.
struct ArrayReference {
  int32_t number = 0;
  size_t count = 0;  // indices written; no array has more than the kept ones
  std::array<int32_t, kMaxArrayDimensions> indices{};
};

// Reads an array reference (position on `?`).
void ReadArrayReference(EngineState& state, ArrayReference& reference);
// The array declared with that number; fatal when there is none.
ArrayRecord& FindDeclaredArray(VariableState& vars, int32_t number);
// Row-major offset of the reference's indices over the array's leading
// dimensions, each index checked against its dimension's size.
size_t LeadingOffset(const ArrayRecord& array, const ArrayReference& reference);
// The element of an array reference (`?` at the position).
int32_t& ReadArrayElement(EngineState& state);

}  // namespace velmora
