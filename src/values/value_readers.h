// The value readers: numeric elements and expressions, string elements and
// expressions, read straight from the script at the script position.
#pragma once

#include <cstdint>

#include "startup/byte_string.h"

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
// The element of an array reference (`?` already at the position).
int32_t& ReadArrayElement(EngineState& state);

}  // namespace velmora
